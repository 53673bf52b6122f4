#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/routes/RoutePlay.h"
#include "game/story/StoryBook.h"

namespace engine {
class Resources;
}

namespace game::routes {

// The story as the game would read it in one language: what a set of plays ought to cover.
struct ReadStory {
  StoryBook book;
  std::vector<int> chapters;      // indices of the story chapters (not the end, not promotions)
  std::set<std::string> missing;  // scenes without a file in the language
  bool bookReads = true;          // the book read to its end
};

// Nothing when the resources hold no story book.
std::optional<ReadStory> ReadForRoutes(const std::shared_ptr<engine::Resources>& resources,
                                       const std::string& language);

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
