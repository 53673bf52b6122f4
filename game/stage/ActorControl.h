#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/story/GlobalEnum.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace game {

// The rig of one rigged actor, on the object "AnimaHolder/<actor name>" of the actor's stage
// object. It gives the stage the actor's face (emotion layers blended in for the male rigs,
// face states triggered for the others), talking (the mouth layer "Talk" faded in and out),
// clothes and hairstyle (swapping the sprite meshes of named body parts) and a way back to the
// rig's starting place. A few operations serve the test scene "scene_Test", whose buttons
// dress the rigs and make them talk.
class ActorControl : public engine::Component {
 public:
  // The resource folder of the player rig's sprite meshes, ending in "/Me/Meshes/"; a mesh is
  // this folder + part + variant. A build setting.
  static const std::string rigMeshFolder;
  // The rig the test scene's buttons act on; empty until one is chosen. One per world.
  struct Values {
    engine::Ref<ActorControl> tempTestActor;
  };
  static engine::Ref<ActorControl>& tempTestActor();

  ActorEmotion emoCurrent = ActorEmotion::Neutral;   // the emotion being left
  ActorEmotion emoToChange = ActorEmotion::Neutral;  // the emotion being shown
  bool isMan = false;                                // "Duncan", "Max" and "Jason"
  engine::Ref<engine::Animator> anim;
  engine::Vec3 startPosition;
  std::string singleLayer = "none";  // the layer the single-layer fades drive
  float singleLayerSpeed = 1;
  bool isTalk = false;  // the test scene's talking switch

  void Awake() override;
  void Start() override;

  // What the stage asks of a rig.
  void ChangeEmotion(ActorEmotion emotion);
  void Talk(bool isOn);
  void SetClothes(const std::string& outfit);
  // number is "1" to "9": the hairstyle's position plus one.
  void SetHair(const std::string& number);
  void ResetLocalPosition();

  void SetEmoLayer(const std::string& layer, float weight);
  float GetEmoLayer(const std::string& layer) const;
  void SetClothesPart(const std::string& part, const std::string& variant);
  void SetHairPart(const std::string& part, const std::string& variant);
  // Male rigs: puts the hand in the pocket, or takes it out when it is in.
  void HandInPocket();
  // The face trigger that follows "From" on the other rigs.
  void SetTriggerAfter();

  // The test scene's buttons; `button` is the button pressed.
  void SetTestActor();
  static void RemoveTestActor(ActorControl& rig);
  void SetTestHair(engine::GameObject* button);
  void SetTestEmo(engine::GameObject* button);
  void SetTestClothes(engine::GameObject* button);
  void TestTalk(engine::GameObject* button);
  void RefreshTalk();

  // Routine names, for whoever needs to tell them apart.
  static constexpr std::string_view kEmotionBlend = "ChangeEmotionWeightSmooth";
  static constexpr std::string_view kFadeIn = "ChangeSingleWeightSmoothON";
  static constexpr std::string_view kFadeOut = "ChangeSingleWeightSmoothOFF";
  static constexpr std::string_view kHandFade = "ChangeSingleWeightSmooth";

 private:
  engine::Routine ChangeEmotionWeightSmooth();
  engine::Routine ChangeSingleWeightSmoothON();
  engine::Routine ChangeSingleWeightSmoothOFF();
  engine::Routine FadeLayer(std::string layer, bool in);
  void SetAnimTrigger(const std::string& name);
  void ChangeFaceState(ActorEmotion emotion);
  void FadeOutOtherEmotions(float step);
  void SwapAndShow(std::initializer_list<const char*> parts, const std::string& outfit, bool shown);
  engine::GameObject* ActorObject() const;
};

}  // namespace game
