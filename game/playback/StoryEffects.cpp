// The story's one-shot effects: objects of the story scene that play their own animation when
// shown (a ball, a flying paper, found things, moments, particles).
#include <stdexcept>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/ParticleSystem.h"
#include "game/playback/StoryManager.h"

namespace game {
namespace {

// Names passed to EffectObject are appended to this prefix, so the closing slash is needed:
// "BasketballMoving/Ball" becomes "Canvas/Panel/Talk/BasketballMoving/Ball".
const std::string kTalk = "Canvas/Panel/Talk/";

// The match is exact: "on", "Off" and an empty value all count as off.
bool IsOn(const std::string& value) { return value == "On"; }

// The effect object; a scene without it fails the action.
engine::GameObject& EffectObject(const engine::World& world, const std::string& name) {
  // When a line's action asks for the effect, a throw from here ends in the guard around the
  // action loop of StoryManager::Present, so the line's remaining actions are dropped.
  engine::GameObject* object = world.Find(kTalk + name, true);
  if (object == nullptr) throw std::runtime_error("this scene has no " + kTalk + name);
  return *object;
}

// Returns a reference that callers use without a test, because a missing component throws. With
// inChildren the component may sit below the object, as Particles allows for its particle system.
template <class T>
T& EffectComponent(engine::GameObject& object, bool inChildren = false) {
  T* component = inChildren ? object.GetComponentInChildren<T>(true) : object.GetComponent<T>();
  if (component == nullptr)
    throw std::runtime_error(object.Path() + " has nothing to play the effect with");
  return *component;
}

void Particles(const engine::World& world, const std::string& name, const std::string& onOff) {
  engine::GameObject& object = EffectObject(world, name);
  auto& particles = EffectComponent<engine::ParticleSystem>(object, true);
  // Switching off stops only the emission and leaves the object active. The branch below must
  // therefore enable emission again, or a second "On" would show nothing new.
  if (!IsOn(onOff)) {
    particles.SetEmissionEnabled(false);
    return;
  }
  object.SetActive(true);
  particles.SetEmissionEnabled(true);
  particles.Play();
}

}  // namespace

void StoryManager::BallAnimation(const std::string& trigger) {
  engine::GameObject& ball = EffectObject(GetWorld(), "BasketballMoving/Ball");
  // Any value other than "Fly" sets the "Catch" trigger, so a misspelt name in the story data
  // plays the catch and raises no error.
  EffectComponent<engine::Animator>(ball).SetTrigger(trigger == "Fly" ? "Fly" : "Catch");
}

void StoryManager::BallSetActive(const std::string& active) {
  // This switches the parent of the ball that BallAnimation drives, so "Off" hides the ball
  // together with its surroundings.
  EffectObject(GetWorld(), "BasketballMoving").SetActive(IsOn(active));
}

void StoryManager::PaperAnimation() { EffectObject(GetWorld(), "PaperFlaying").SetActive(true); }

void StoryManager::PhotoAnimation() { EffectObject(GetWorld(), "FoundPhoto").SetActive(true); }

void StoryManager::FoundItem() { EffectObject(GetWorld(), "FoundItem").SetActive(true); }

void StoryManager::FoundItem2() { EffectObject(GetWorld(), "FoundItem2").SetActive(true); }

void StoryManager::FoundItemStay() { EffectObject(GetWorld(), "FoundItemStay").SetActive(true); }

// Works on the same object as FoundItemStay, but can also hide it again.
void StoryManager::FoundItemAnimationStay(const std::string& active) {
  EffectObject(GetWorld(), "FoundItemStay").SetActive(IsOn(active));
}

void StoryManager::UnconsciousAnimation() {
  engine::GameObject& moment = EffectObject(GetWorld(), "Unconscious");
  // Its animation switches the button on again once the moment may be closed.
  EffectComponent<engine::Button>(moment).SetEnabled(false);
  // Shown last: a moment without a button has already thrown above and stays hidden, and the
  // button is disabled before the moment appears.
  moment.SetActive(true);
}

void StoryManager::MomentAnimation() { EffectObject(GetWorld(), "Moment").SetActive(true); }

void StoryManager::MomentAnimationStay(const std::string& active) {
  EffectObject(GetWorld(), "MomentStay").SetActive(IsOn(active));
}

void StoryManager::MomentAnimationShare() {
  EffectObject(GetWorld(), "MomentShare").SetActive(true);
}

void StoryManager::ParticleOn(const std::string& onOff) {
  Particles(GetWorld(), "Particle", onOff);
}

void StoryManager::Particle2On(const std::string& onOff) {
  Particles(GetWorld(), "Particle2", onOff);
}

}  // namespace game
