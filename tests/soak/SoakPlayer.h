#pragma once

#include <string>
#include <vector>

namespace testing_support {

// What a run of soak players did, summed over players.
struct SoakFigures {
  long players = 0;
  long plays = 0;          // chapters read from a menu to their end-of-chapter menu
  long putDown = 0;        // readings left before the chapter's end (home, a closed game)
  long storyEnds = 0;      // players who read the last chapter to its end
  long steps = 0;          // the players' actions: taps, back presses, waits
  long restarts = 0;       // games closed and started again on the same store
  long videos = 0;         // rewarded videos watched to their end
  double gameSeconds = 0;  // game time played
  std::vector<std::string> failures;  // one a failed player, with its seed and what went wrong

  void Add(const SoakFigures& other);
  // "N plays (M to the chapter's end) by P players, ..."
  std::string Summary() const;
};

// How long a player goes on before putting the game down for good.
struct SoakLimits {
  long mostSteps = 40'000;
  int mostReadings = 80;  // chapters entered, whether read to their end or not
};

// One player of the bundled story, all of whose choices follow from the seed: starts the
// game on an empty store, presses what a player can press on whatever screen shows (next,
// answers, clothes, home, the chapter row, pop-ups, the back key), waits, leaves the phone for
// hours now and then, and closes and starts the game again on the same store. Every step is
// checked against what must always hold (see SoakPlayer.cpp). The player stops at the end of
// the story, at the limits, or at the first failure. The game's log must not be captured
// elsewhere meanwhile.
SoakFigures PlaySoak(unsigned seed, const SoakLimits& limits = {});

}  // namespace testing_support
