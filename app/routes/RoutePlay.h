#pragma once

#include <compare>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/storage/SettingsStore.h"

namespace engine {
class Resources;
}

namespace game::routes {

// A player's settings, carried from one play to the next as a phone keeps them.
using StoreValues = std::map<std::string, engine::SettingsStore::Value>;

// Where a question (or the hair and clothes choice) is asked.
struct QuestionPlace {
  int chapter = 0;  // index in the story book
  std::string scene;
  int item = 0;  // index of the story item in its scene

  auto operator<=>(const QuestionPlace&) const = default;
};

// One question met on a play: how many of its answers the panel offered, which was pressed.
struct Decision {
  QuestionPlace place;
  std::vector<int> offered;  // answer indices with a button on screen
  int chosen = 0;
  std::string label;  // the pressed answer as the story has it
};

// A line of the story as the reading cursor has it; answer -1 for an item's own lines, else
// the chosen answer whose response the line belongs to.
struct LinePlace {
  int chapter = 0;
  int scene = 0;
  int item = 0;
  int line = 0;
  int answer = -1;

  auto operator<=>(const LinePlace&) const = default;
};

struct PlayProblem {
  std::string scene;  // where it was met; empty before the story
  std::string text;
};

// How a chapter is played: from the main menu with the player's settings as they are, the
// given language pressed on a first start's language screen, the answers in `answers` for the
// first questions met and then whatever `pick` says.
struct PlayPlan {
  int chapterIndex = 0;
  std::string chapterName;
  StoreValues store;
  std::string language = "_usa";
  std::vector<int> answers;
  // Given the place and the answers on screen, the answer to press.
  std::function<int(const QuestionPlace&, const std::vector<int>& offered)> pick;
  // A waiting chapter is opened by waiting out its time on the clock rather than by a video.
  bool waitOutTime = false;
  // More story scenes than this on one play is a loop.
  int mostScenes = 50;
};

struct PlayResult {
  std::vector<Decision> decisions;
  std::vector<std::string> scenes;  // story scenes in the order they were entered
  std::set<LinePlace> lines;        // every line the cursor was on
  std::vector<PlayProblem> problems;
  bool reachedEnd = false;  // the end-of-chapter menu came
  bool closed = false;      // the chapter row showed the chapter closed
  std::string opened;       // how the chapter opened: "open", "video" or "waited"
  StoreValues storeAtEnd;
};

// Plays one chapter in a world of its own, headless on the virtual clock, the way a player
// does: through what the screens show, pressing buttons with a finger; a line being typed is
// tapped short. Stops at the end-of-chapter menu, or at a problem: a dead end, a loop, leaving
// the chapter another way, a chapter that cannot be opened.
PlayResult PlayChapter(const std::shared_ptr<engine::Resources>& resources, const PlayPlan& plan);

}  // namespace game::routes
