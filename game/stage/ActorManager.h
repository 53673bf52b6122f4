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
class StoryManager;
class TextBox;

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
  engine::Ref<StoryManager> _storyManager;
  std::string actorCloud = "Me";
  std::int32_t animaH = 0;
  std::int32_t animaMin = 0;
  std::string actor = "none";
  std::string animMode = "none";
  std::string lastShowActor = "none";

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

 private:
  void Open(engine::GameObject* object, const std::string& childPath = "");
  void Close(engine::GameObject* object, const std::string& childPath = "");
  void AnimationActorStop(engine::GameObject& object);
  // The rig component of a rigged actor; throws when there is none, for the callers' failure
  // lines.
  engine::Component& RigControl(const std::string& actorName) const;
  engine::Component* FindRigControl(const std::string& actorName) const;
  engine::GameObject* Rig(const std::string& actorName) const;
  TextBox* GetTextBox() const;
};

}  // namespace game
