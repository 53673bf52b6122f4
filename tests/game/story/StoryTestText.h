#pragma once

#include <string>
#include <vector>

#include "game/story/StoryBook.h"

namespace game {

// Actions written back as action strings, for comparing with what a story file says.
inline std::vector<std::string> ActionTexts(const std::vector<ActionStory>& actions) {
  std::vector<std::string> texts;
  for (const ActionStory& action : actions) {
    std::string text = action.function;
    for (const std::string& parameter : action.listParameter) text += "_" + parameter;
    texts.push_back(text);
  }
  return texts;
}

inline std::vector<std::string> ItemKinds(const StoryScene& scene) {
  std::vector<std::string> kinds;
  for (const auto& item : scene.listStoryItems)
    kinds.push_back(GlobalEnum::GetEnumName(item->type));
  return kinds;
}

// Where the story's cursor stands: chapter/scene/item/answer/line.
inline std::string CursorText(StoryBook& book) {
  return std::to_string(book.GetCurrentNumOfChapter()) + "/" +
         std::to_string(book.GetCurrentNumOfScene()) + "/" +
         std::to_string(book.GetCurrentNumOfStoryItem()) + "/" +
         std::to_string(book.GetCurrentAnswerIndex()) + "/" +
         std::to_string(book.GetCurrentNumOfLine());
}

}  // namespace game
