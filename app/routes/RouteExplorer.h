#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/routes/RoutePlay.h"
#include "app/routes/StoryCoverage.h"

namespace engine {
class Resources;
}

namespace game::routes {

struct ChapterPlayed {
  int number = 0;  // of the play, from 1
  int chapterIndex = 0;
  std::string chapterName;
  PlayResult result;
};

struct Exploration {
  std::vector<ChapterPlayed> plays;
  Coverage coverage;
  std::vector<std::string> notPlayed;  // chapters no play could open, and why
};

// Plays the story chapter by chapter from a first start, each chapter from every player's
// settings an earlier play ended with that a later branch rule tells apart, until every
// answer met has been chosen: the first play of a chapter picks at each question the answer
// chosen least so far, each further one goes the way of an earlier play up to a question with
// an answer never chosen and chooses it. Waiting chapters open by a video and by waiting, in
// turn. `played` hears of every play as it ends.
Exploration Explore(const std::shared_ptr<engine::Resources>& resources, const ReadStory& story,
                    const std::string& language,
                    const std::function<void(const ChapterPlayed&)>& played);

}  // namespace game::routes
