#pragma once

#include <string>

#include "engine/core/Component.h"
#include "game/story/ActionStory.h"

namespace game {

class ActorManager;
class StoryManager;

// Runs the named actions of lines and answers (on "Aplikacija", beside the director and the
// stage): clothes and hairstyles, actor animations, one-shot effects, sounds, the clock, the
// room light, analytics, branch targets and chapter marks. Names match exactly. An action
// with fewer parameters than it reads (or a clock time that is no whole number) throws, so
// the rest of its line's or answer's actions are not run and the engine logs the error.
class ActionManager : public engine::Component {
 public:
  engine::Ref<ActorManager> _actorManager;
  engine::Ref<StoryManager> _storyManager;

  void Start() override;

  void DoAction(const ActionStory& action);
  // Dresses the player's figure.
  void ChangeClothes(const std::string& clothes);
  // Plays a named animation on the current actor.
  void AnimationActor(const std::string& animation);

  // The stage and the director; an action that needs one the scene lacks throws.
  ActorManager& Stage();
  StoryManager& Director();
};

}  // namespace game
