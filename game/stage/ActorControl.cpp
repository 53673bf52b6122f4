#include "game/stage/ActorControl.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace game {

// The folder comes from the build (CMake cache setting AMOURETTE_RIG_MESH_FOLDER).
const std::string ActorControl::rigMeshFolder = AMOURETTE_RIG_MESH_FOLDER;
engine::Ref<ActorControl>& ActorControl::tempTestActor() {
  return engine::World::Current().State().Get<Values>().tempTestActor;
}

namespace {

// Blends move a weight this much per second; the single-layer fades half of their speed.
constexpr float kBlendRate = 1.5f;
constexpr float kFadeRate = 0.5f;
// Weights are written before they move, so a blend ends just past its goal.
constexpr float kTop = 1.01f;
constexpr float kBottom = -0.01f;
constexpr float kTriggerDelay = 0.15f;

// The emotions that have a layer of their own on the male rigs.
constexpr ActorEmotion kEmotionLayers[] = {ActorEmotion::Joy, ActorEmotion::Surprise,
                                           ActorEmotion::Contempt, ActorEmotion::Sadness,
                                           ActorEmotion::Anger};

std::string NameOf(ActorEmotion e) { return GlobalEnum::GetEnumName(e); }

}  // namespace

void ActorControl::Awake() {
  engine::Animator* a = GetComponent<engine::Animator>();
  anim = a ? a->GetRef<engine::Animator>() : engine::Ref<engine::Animator>();
  startPosition = GetTransform().LocalPosition();
  if (GetWorld().Scenes().ActiveSceneName() != "scene_Test") return;
  // In the test scene the buttons alone drive the rig: the actor object neither enters nor
  // sends its events.
  if (engine::GameObject* actor = ActorObject()) {
    if (auto* actorAnim = actor->GetComponent<engine::Animator>()) actorAnim->SetEnabled(false);
    if (engine::Component* events = actor->GetComponent("AnimationEventController"))
      events->SetEnabled(false);
  }
}

void ActorControl::Start() {
  const std::string& name = GetGameObject().Name();
  if (name == "Duncan" || name == "Max") {
    isMan = true;
    SetEmoLayer("JasonFaceFeatures", 0);
  } else if (name == "Jason") {
    isMan = true;
    SetEmoLayer("JasonFaceFeatures", 1);
  }
}

engine::GameObject* ActorControl::ActorObject() const {
  engine::GameObject* holder = GetGameObject().Parent();
  return holder ? holder->Parent() : nullptr;
}

void ActorControl::SetEmoLayer(const std::string& layer, float weight) {
  if (engine::Animator* a = anim.Get()) a->SetLayerWeight(layer, weight);
}

float ActorControl::GetEmoLayer(const std::string& layer) const {
  engine::Animator* a = anim.Get();
  return a ? a->GetLayerWeight(layer) : 0.0f;
}

void ActorControl::SetAnimTrigger(const std::string& name) {
  if (engine::Animator* a = anim.Get()) a->SetTrigger(name);
}

void ActorControl::ChangeEmotion(ActorEmotion emotion) {
  if (!isMan) {
    ChangeFaceState(emotion);
    return;
  }
  // A repeat of the emotion being blended in lets that blend finish rather than freezing the
  // face half-way.
  if (emotion == emoToChange && IsRoutineRunning(kEmotionBlend)) return;
  StopRoutine(kEmotionBlend);
  emoCurrent = emoToChange;
  emoToChange = emotion;
  if (emoToChange != emoCurrent)
    StartRoutine(std::string(kEmotionBlend), ChangeEmotionWeightSmooth());
}

// Fades the layer of the emotion being shown in and that of the emotion being left out, side
// by side. Neutral has no layer of its own. A layer that an interrupted blend left part-way
// fades out with them, so no third face stays on.
engine::Routine ActorControl::ChangeEmotionWeightSmooth() {
  float wCurrent = 1;
  float wToChange = 0;
  bool firstStep = true;
  while (wToChange < kTop && wCurrent > kBottom) {
    const float step = GetWorld().DeltaTime() * kBlendRate;
    FadeOutOtherEmotions(step);
    if (emoToChange != ActorEmotion::Neutral) {
      const std::string name = NameOf(emoToChange);
      SetEmoLayer(name, wToChange);
      wToChange += step;
      if (firstStep) SetAnimTrigger("Transition" + name);
    }
    if (emoCurrent != ActorEmotion::Neutral) {
      const std::string name = NameOf(emoCurrent);
      SetEmoLayer(name, wCurrent);
      wCurrent -= step;
      if (firstStep) SetAnimTrigger("Transition" + name);
    }
    firstStep = false;
    co_await engine::NextFrame{};
  }
  co_await engine::NextFrame{};
}

void ActorControl::FadeOutOtherEmotions(float step) {
  for (ActorEmotion e : kEmotionLayers) {
    if (e == emoCurrent || e == emoToChange) continue;
    const std::string name = NameOf(e);
    if (float w = GetEmoLayer(name); w > 0) SetEmoLayer(name, std::max(0.0f, w - step));
  }
}

// The other rigs switch face states by trigger; a strong emotion is left through "From" first.
void ActorControl::ChangeFaceState(ActorEmotion emotion) {
  const ActorEmotion old = emoToChange;
  emoCurrent = old;
  emoToChange = emotion;
  // A surprise plays again even when it repeats.
  if (emotion != ActorEmotion::Surprise && emotion == old) return;
  if (static_cast<int>(old) >= static_cast<int>(ActorEmotion::Contempt)) {
    SetAnimTrigger("From");
    engine::Log::Info("1. " + NameOf(old) + " -> " + NameOf(emotion));
    Invoke("SetTriggerAfter", kTriggerDelay);
  } else {
    SetAnimTrigger(NameOf(emotion));
    engine::Log::Info("2. " + NameOf(old) + " -> " + NameOf(emotion));
  }
}

void ActorControl::SetTriggerAfter() {
  SetAnimTrigger(NameOf(emoToChange));
  engine::Log::Info("3. " + NameOf(emoCurrent) + " -> " + NameOf(emoToChange));
}

void ActorControl::Talk(bool isOn) {
  singleLayerSpeed = 4;
  singleLayer = "Talk";
  // A surprised mouth stays as it is.
  const bool fadeIn = isOn && emoToChange != ActorEmotion::Surprise;
  const std::string_view chosen = fadeIn ? kFadeIn : kFadeOut;
  StopRoutine(chosen);
  StopRoutine(fadeIn ? kFadeOut : kFadeIn);
  StartRoutine(std::string(chosen),
               fadeIn ? ChangeSingleWeightSmoothON() : ChangeSingleWeightSmoothOFF());
}

// Both fades start from the layer's weight as it is and follow `singleLayer` as it changes.
engine::Routine ActorControl::ChangeSingleWeightSmoothON() {
  float w = GetEmoLayer(singleLayer);
  while (w < kTop) {
    SetEmoLayer(singleLayer, w);
    w += GetWorld().DeltaTime() * kFadeRate * singleLayerSpeed;
    co_await engine::NextFrame{};
  }
  co_await engine::NextFrame{};
}

engine::Routine ActorControl::ChangeSingleWeightSmoothOFF() {
  float w = GetEmoLayer(singleLayer);
  while (w > kBottom) {
    SetEmoLayer(singleLayer, w);
    w -= GetWorld().DeltaTime() * kFadeRate * singleLayerSpeed;
    co_await engine::NextFrame{};
  }
  co_await engine::NextFrame{};
}

// The hand keeps to its own layer, so it never takes the talking fades' layer away.
engine::Routine ActorControl::FadeLayer(std::string layer, bool in) {
  float w = GetEmoLayer(layer);
  while (in ? w < kTop : w > kBottom) {
    SetEmoLayer(layer, w);
    const float step = GetWorld().DeltaTime() * kFadeRate * singleLayerSpeed;
    w += in ? step : -step;
    co_await engine::NextFrame{};
  }
  co_await engine::NextFrame{};
}

void ActorControl::HandInPocket() {
  if (!isMan) return;
  const std::string layer = "HandInPocket";
  StopRoutine(kHandFade);
  StartRoutine(std::string(kHandFade), FadeLayer(layer, GetEmoLayer(layer) < 0.5f));
}

void ActorControl::ResetLocalPosition() { GetTransform().SetLocalPosition(startPosition); }

}  // namespace game
