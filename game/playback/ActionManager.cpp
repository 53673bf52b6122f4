/*
 * Turns an action's function name into a handler call. DoAction finds the entry in the action
 * table and runs it with this component, and handlers come back through Stage and Director to
 * reach their targets. Start fills those two references from components on the same object, and
 * the accessors run it again while theirs is empty.
 */
#include "game/playback/ActionManager.h"

#include <stdexcept>

#include "engine/base/Log.h"
#include "game/playback/ActionTable.h"
#include "game/playback/StoryManager.h"
#include "game/stage/ActorManager.h"
#include "game/state/GlobalVariables.h"

namespace game {

void ActionManager::Start() {
  if (auto* stage = GetComponent<ActorManager>()) _actorManager = stage->GetRef<ActorManager>();
  if (auto* director = GetComponent<StoryManager>())
    _storyManager = director->GetRef<StoryManager>();
}

void ActionManager::DoAction(const ActionStory& action) {
  if (action.function.empty()) {
    engine::Log::Info("Nema akcije za ovaj deo price!!!");
    return;
  }
  // An unknown name is logged and skipped, whereas an exception from a handler passes through to
  // the caller.
  const ActionEntry* entry = FindAction(action.function);
  if (entry == nullptr) {
    engine::Log::Error("Ne postoji HANDLER za funkciju : " + action.function);
    return;
  }
  entry->run(*this, action);
}

void ActionManager::ChangeClothes(const std::string& clothes) {
  Stage().ChangeClothes(clothes, "Me");
}

void ActionManager::AnimationActor(const std::string& animation) {
  // The stage call takes no argument: the name travels in the global, so it must be written first.
  GlobalVariables::strAnimActor() = animation;
  Stage().AnimationActorCurrActor();
}

ActorManager& ActionManager::Stage() {
  // An action may come before this component's first frame (an answer chosen at once).
  if (!_actorManager) Start();
  ActorManager* stage = _actorManager.Get();
  if (stage == nullptr) throw std::runtime_error("no ActorManager beside the ActionManager");
  return *stage;
}

StoryManager& ActionManager::Director() {
  if (!_storyManager) Start();
  StoryManager* director = _storyManager.Get();
  if (director == nullptr) throw std::runtime_error("no StoryManager beside the ActionManager");
  return *director;
}

}  // namespace game
