#pragma once

#include <cstdint>
#include <vector>

#include "game/story/GlobalEnum.h"
#include "game/story/Line.h"

namespace game {

// One step of a scene. The kind tells which class it is: Narator, StoryLine and Response
// items are StoryLine objects, Choices and ChoicesHairClothes items are Choices objects.
class StoryItem {
 public:
  StoryItemType type = StoryItemType::TheEnd;

  StoryItem() = default;
  explicit StoryItem(StoryItemType type) : type(type) {}
  virtual ~StoryItem() = default;

 protected:
  StoryItem(const StoryItem&) = default;
  StoryItem& operator=(const StoryItem&) = default;
  StoryItem(StoryItem&&) = default;
  StoryItem& operator=(StoryItem&&) = default;
};

// A run of lines spoken by actors.
class StoryLine : public StoryItem {
 public:
  std::vector<Line> listLines;

  StoryLine() : StoryItem(StoryItemType::StoryLine) {}

 protected:
  explicit StoryLine(StoryItemType type) : StoryItem(type) {}
};

// A run of narrator lines.
class Narator : public StoryLine {
 public:
  Narator() : StoryLine(StoryItemType::Narator) {}
};

// The lines that follow one answer of a question.
class Response : public StoryLine {
 public:
  std::int32_t index = 0;  // as written in the scene file; answers find responses by position

  Response() : StoryLine(StoryItemType::Response) {}
};

}  // namespace game
