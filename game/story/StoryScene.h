#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/story/StoryItem.h"

namespace game {

// One scene of a chapter. Its items are read from the scene's own file only when it is about
// to be played.
struct StoryScene {
  std::string nameChapter = "0";
  std::string nameScene = "scene";  // "scene_" + id; also names the engine scene and the file
  std::int32_t numOfCharacter = 1;
  std::vector<std::unique_ptr<StoryItem>> listStoryItems;
  bool isLast = false;  // a chapter whose ending comes in variants has several last scenes
  int sourceLine = 0;   // where the book file lists it, for tools that report problems
};

}  // namespace game
