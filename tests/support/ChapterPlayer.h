#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tests/support/HeadlessSession.h"
#include "tests/support/ScreenDump.h"

namespace testing_support {

// How the player reads: which answers they give and how patiently they wait.
struct ChapterPlay;

struct PlayRules {
  std::vector<int> answers;  // per question or clothes choice, in the order asked; 0 after the list
  double lineSeconds = 4;    // how long a line is watched before the player acts
  bool tapEndOfLine = false;  // complete a typed line with the end-of-line button
  int mostSteps = 500;
  // When set, the player puts the game down as soon as this holds for what was read so far
  // and what is on screen.
  std::function<bool(const ChapterPlay&, const std::vector<ShownObject>&)> until;
};

struct PlayedLine {
  std::string scene;
  std::string speaker;  // the actor object whose box shows it, e.g. "Actor_Me"; "Choiceser" for
                        // a question shown only in its panel
  std::string text;     // as shown, line breaks included
  std::vector<std::string> onStage;  // the actor objects showing anything meanwhile
};

struct OfferedChoice {
  std::string scene;
  std::string question;  // as shown in the panel's box
  std::vector<std::string> labels;
  int chosen = 0;
  bool hairClothes = false;
};

struct ChapterPlay {
  std::vector<std::string> scenes;  // engine scenes in the order they came, "EndMenu" included
  std::vector<PlayedLine> lines;    // each line once, when it was complete on screen
  std::vector<OfferedChoice> choices;
  std::vector<std::string> log;  // every log line
  std::vector<ShownObject> lastScreen;
  std::string stuck;     // why the play stopped before the end menu or `until`; empty otherwise
  bool putDown = false;  // `until` held

  bool ReachedEndMenu() const { return !scenes.empty() && scenes.back() == "EndMenu"; }
  // Log lines of one level ("[error] ", "[warning] "), in order.
  std::vector<std::string> LogLines(const std::string& level) const;
};

// Plays from what is on screen to the end-of-chapter menu the way a player does: waits for a
// line, taps next, answers the questions, picks and confirms clothes, taps away a moment that
// waits for a tap. Turns the game's log on.
ChapterPlay PlayToEndOfChapter(HeadlessSession& game, const PlayRules& rules);

}  // namespace testing_support
