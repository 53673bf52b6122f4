#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/story/ActionStory.h"

namespace game {

// One answer of a question: the text on its button, its picture and the response it leads to.
struct Answer {
  std::string textAnswer;
  std::string tex = "null";
  std::int32_t idResponse = 0;       // position in the question's listResponses
  std::vector<ActionStory> actions;  // run when the answer is chosen, in order
  int sourceLine = 0;                // where the story file has it, for tools that report problems
};

}  // namespace game
