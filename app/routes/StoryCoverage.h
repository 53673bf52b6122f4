#pragma once

#include <set>
#include <string>
#include <vector>

#include "app/author/StoryReading.h"
#include "app/routes/RoutePlay.h"

namespace game::routes {

// The story as the game would read it in one language: what a set of plays ought to cover.
using author::ReadStory;

// What the plays so far have met.
struct Coverage {
  std::set<std::pair<int, std::string>> scenes;  // chapter index, scene name
  std::set<std::pair<QuestionPlace, int>> answers;
  std::set<LinePlace> lines;

  void Add(const PlayResult& play, int chapterIndex);
  bool Chosen(const QuestionPlace& place, int answer) const {
    return answers.contains({place, answer});
  }
};

// What was never met, one line each, as the report lists it; the answers and actions of a
// scene never reached go with it.
struct Gaps {
  int sceneCount = 0, scenesReached = 0;
  int answerCount = 0, answersChosen = 0;
  int actionCount = 0, actionsRun = 0;
  std::vector<std::string> scenes;
  std::vector<std::string> answers;
  std::vector<std::string> actions;
};

Gaps FindGaps(const ReadStory& story, const Coverage& coverage);

}  // namespace game::routes
