#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/story/Line.h"

namespace engine {
class Animator;
}  // namespace engine

namespace game {

class MenuManager;
class StageTextBox;

// The stage of a story scene (on "Aplikacija"). It registers every actor of the story book that
// has an "Actor_" object under "Canvas/Panel/Talk", keeps exactly the speaker of the current
// line on stage, pans the background to the speaker's side, hands emotion and talking to the
// speaker's rig and dresses the rigs. Failures are log lines, never errors to the caller.
class ActorManager : public engine::Component {
 public:
  std::map<std::string, engine::Ref<engine::GameObject>> dicActors;
  engine::Ref<MenuManager> _menuManager;
  engine::Ref<engine::Animator> anim_backgound;
  std::string currentActor = "none";
  std::string actorCloud = "Me";
  std::int32_t animaH = 0;
  std::int32_t animaMin = 0;
  std::string actor = "none";
  std::string animMode = "none";
  std::string lastShowActor = "none";

  // The speech box of the scene tells the stage where it is when it is created.
  void RegisterTextBox(engine::GameObject* box);

  // Seconds between a new speaker entering and the text box opening.
  static constexpr float kTextBoxOpenDelay = 0.01f;

  void Awake() override;
  void Start() override;

  // The speaker of a line: on stage, background panned, emotion and talking set.
  void SetActor(const Line& line);
  // Only this actor on stage; a name that is no actor ("none") empties the stage.
  void ShowActor(const std::string& name);
  void CloseAll();
  void BackgroundSet(const std::string& name);
  void CurrentActorStopTalk();
  // The narrator's frame animation while its text is typed.
  void AnimationNaratorSet(bool isPlay);
  engine::GameObject* GetActor(const std::string& name) const;
  engine::GameObject* GetCurrentActor() const { return GetActor(currentActor); }
  // Shifts the actor's rig sideways (the hair and clothes choice makes room this way).
  void MoveActor(const std::string& actorName, float offset);
  void ResetLocalPosition(const std::string& actorName);
  void ChangeClothes(const std::string& clothes, const std::string& actorName);
  void ChangeHairStyle(const std::string& hairstyle, const std::string& actorName);
  // Parks every actor (false) for a full-screen moment and brings the speaker back (true).
  void ShowCurrentActor(bool isShow);

  // Waits a moment after a new speaker enters, then opens the text box.
  engine::Routine Test();

  // Stage effects (StageEffects.cpp). The pending named animation
  // (GlobalVariables::strAnimActor()) played on the current actor, or on the given actor object;
  // either way the pending name is cleared.
  void AnimationActorCurrActor();
  void AnimationActor(engine::GameObject* object);
  // The current actor's clock face shows h:min; a clock routine stops without one.
  void ClockSet(int h, int min);
  // From 0:00 the clock races to 40:00, a minute a step; off stops it.
  void AnimationClock(bool on);
  engine::Routine AnimaClock();
  // Takes the choice panels' dark cover off screen (an animation event of the scene).
  void FinishAnimationClock();
  // "Show" shows the kiss moment, "Play" plays it.
  void KissAnimation(const std::string& mode);
  // Records the actor and mode of a coming kiss or flower moment.
  void KissAnimation(const std::string& actorName, const std::string& mode);
  // Shows the flower moment of the recorded actor in front of the others.
  void FlowerAnimation();
  void FlowerAnimation(const std::string& actorName, const std::string& mode);
  // The choice panel's animation is over: a recorded moment is done with.
  void CheckFinishChoiceser();

 private:
  void Open(engine::GameObject* object, const std::string& childPath = "");
  void Close(engine::GameObject* object, const std::string& childPath = "");
  void AnimationActorStop(engine::GameObject& object);
  // The rig component of a rigged actor; throws when there is none, for the callers' failure
  // lines.
  engine::Component& RigControl(const std::string& actorName) const;
  engine::Component* FindRigControl(const std::string& actorName) const;
  engine::GameObject* Rig(const std::string& actorName) const;
  // The side of the registered speech box that the stage uses; none before it registers.
  StageTextBox* GetTextBox() const;

  engine::Ref<engine::GameObject> textBox;
};

}  // namespace game
