#pragma once

#include <string>
#include <vector>

#include "game/story/ActionStory.h"
#include "game/story/GlobalEnum.h"

namespace game {

// One line of text spoken by an actor (or the narrator). "****" in the text stands for the
// player's name; the text box puts it in when the line is shown.
struct Line {
  std::string textLine;
  std::string actor = "me";
  ActorEmotion emotion = ActorEmotion::Neutral;
  std::vector<ActionStory> actions;  // run when the line is shown, in order
  int sourceLine = 0;                // where the story file has it, for tools that report problems
};

}  // namespace game
