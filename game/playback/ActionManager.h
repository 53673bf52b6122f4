#pragma once

#include <string>

#include "engine/core/Component.h"
#include "game/story/ActionStory.h"

namespace game {

class ActorManager;
class StoryManager;

// Runs the named actions of lines and answers (on "Aplikacija", beside the director). Names
// match exactly. So far it runs the actions that dress the actors, play and stop sounds, record
// branch targets and chapter marks and open the question panel; every other action of the
// story is recognised and written to the log as not played yet.
class ActionManager : public engine::Component {
 public:
  engine::Ref<ActorManager> _actorManager;
  engine::Ref<StoryManager> _storyManager;

  void Start() override;

  void DoAction(const ActionStory& action);
  // Dresses the player's figure.
  void ChangeClothes(const std::string& clothes);
};

}  // namespace game
