#pragma once

#include <string>
#include <vector>

#include "game/story/GlobalEnum.h"
#include "game/story/StoryScene.h"

namespace game {

// A chapter of the story, or an entry of the chapter list that advertises another title.
struct StoryChapter {
  std::vector<StoryScene> listStoryScene;
  std::string name = "0";  // "1", "2", ... for story chapters; a key word for a promotion
  ChapterStatus state = ChapterStatus::Lock;
  std::string linkios;
  std::string linkgp;
  int sourceLine = 0;  // where the book file has it, for tools that report problems
};

}  // namespace game
