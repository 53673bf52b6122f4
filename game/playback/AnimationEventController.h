#pragma once

#include <string>

#include "engine/core/Component.h"

namespace game {

class ScenaControler;
class TextBox;

// The receiver of animation events, on every animated object that sends them (the cover, the
// question panel, the actors, the kiss and unconscious moments). Each event goes on to the
// scene controller, the director, the stage, the text box or the sound manager. The director
// and the stage are reached by their named operations.
class AnimationEventController : public engine::Component {
 public:
  void Start() override;

  // The cover has closed: load where the transition leads.
  void GoToNextScene();
  // An actor's entry has ended. The player's figure comes in from the left and the others from
  // the right, so the end of the other movement is an actor leaving.
  void ActorFinishLeftToRigh();
  void ActorFinishRightToLeft();
  void AnswerShow(int i);
  void SetActiveCurrentActor(int isShow);
  void SoundOn(const std::string& clip);
  void ChoiceserFinish();
  // The kiss moment is over: on with the story.
  void KissAnimationFinish();
  // The question panel's phase: 1 opening, 2 closing.
  void ChoiserAnima(int flag);
  void KissAnimaPlay();
  void SetBtnEnabledForUnconscious();

 private:
  void ActorFinish(bool textBoxHere);
  TextBox* SceneTextBox() const;
  // Calls an operation of the director or the stage; an error line when the scene has none.
  void CallStory(const engine::Ref<engine::Component>& target, const char* className,
                 const char* operation, const engine::Arg& arg = {});

  engine::Ref<ScenaControler> _scenaControler;
  engine::Ref<engine::Component> _storyManager;
  engine::Ref<engine::Component> _actorManager;
};

}  // namespace game
