#pragma once

#include "engine/host/TextDescriber.h"

namespace engine {
struct TextScreen;
class World;
}  // namespace engine

namespace game {

class StoryManager;

// What the game tells the text mode (engine::TextMode) about its screens: a line as its
// speaker's name and its words, a question with its answers, the hair and clothes choice with
// the option taken and its confirmation, all as the story has them (logical order, the player's
// name put in); the story's effects as short notes; interface texts of right-to-left languages
// as read, before they were shaped; language buttons by the language's own name and the name
// field as what it is; the next button, a moment's closing tap and Home for the
// keys that press them; and when the story is still on its way to something to press.
class ScreenDescriber : public engine::TextDescriber {
 public:
  void Describe(engine::World& world, engine::TextScreen& screen) override;

 private:
  void DescribeStory(engine::World& world, StoryManager& director, engine::TextScreen& screen);
};

}  // namespace game
