#include "game/playback/ActionManager.h"

#include <array>
#include <stdexcept>
#include <string_view>

#include "engine/core/Log.h"
#include "game/playback/StoryManager.h"
#include "game/sound/SoundManager.h"
#include "game/stage/ActorManager.h"
#include "game/state/GlobalVariables.h"

namespace game {
namespace {

// Every action name of the story, in the order of the name table.
constexpr std::array<std::string_view, 33> kActionNames{
    "ChangeClothes", "ChangeClothesOther", "ChangeHairstyle", "ChangeHairstyleOther", "AnimationActor",
    "AnimationActorStop", "BasketballAnim", "BasketBall", "PaperAnim", "PhotoAnim", "FoundItem",
    "FoundItem2", "Unconscios", "MomentAnimStay", "FoundItemStay", "MomentAnim", "MomentAnimShare",
    "SoundOn", "SoundOff", "Particle", "Particle2", "AnalitcStoryItem", "LoadFBVideo", "NextScene",
    "Finished", "ClockSet", "ClockAnima", "ShowChoiceser", "LightRoom", "KissAnim", "StevenKiss",
    "MichaelKiss", "PedroFlower"};

// A parameter the action must have; a missing one fails the action list.
const std::string& Param(const ActionStory& action, size_t index) {
  if (index >= action.listParameter.size())
    throw std::invalid_argument("action " + action.function + " needs parameter " + std::to_string(index + 1));
  return action.listParameter[index];
}

template <class T>
engine::Ref<T> RefOf(T* component) {
  return component ? component->template GetRef<T>() : engine::Ref<T>();
}

}  // namespace

void ActionManager::Start() {
  _actorManager = RefOf(GetComponent<ActorManager>());
  _storyManager = RefOf(GetComponent<StoryManager>());
}

void ActionManager::ChangeClothes(const std::string& clothes) {
  if (ActorManager* stage = _actorManager.Get()) stage->ChangeClothes(clothes, "Me");
}

void ActionManager::DoAction(const ActionStory& action) {
  const std::string& name = action.function;
  if (name.empty()) {
    engine::Log::Info("Nema akcije za ovaj deo price!!!");
    return;
  }
  bool known = false;
  for (std::string_view entry : kActionNames) known = known || entry == name;
  if (!known) {
    engine::Log::Error("Ne postoji HANDLER za funkciju : " + name);
    return;
  }
  ActorManager* stage = _actorManager.Get();
  if (name == "ChangeClothes") {
    ChangeClothes(Param(action, 0));
  } else if (name == "ChangeClothesOther") {
    if (stage) stage->ChangeClothes(Param(action, 0), Param(action, 1));
  } else if (name == "ChangeHairstyle") {
    if (stage) stage->ChangeHairStyle(Param(action, 0), "Me");
  } else if (name == "ChangeHairstyleOther") {
    if (stage) stage->ChangeHairStyle(Param(action, 0), Param(action, 1));
  } else if (name == "SoundOn") {
    SoundManager::SoundAction(Param(action, 0));
  } else if (name == "SoundOff") {
    SoundManager::SoundStopAction(Param(action, 0));
  } else if (name == "NextScene") {
    GlobalVariables::SetNextScene(Param(action, 0));
  } else if (name == "Finished") {
    GlobalVariables::SetFinished(Param(action, 0));
  } else if (name == "ShowChoiceser") {
    if (StoryManager* director = _storyManager.Get()) director->ShowChoiceser();
  } else {
    engine::Log::Info("ActionManager: " + name + " is not played yet");
  }
}

}  // namespace game
