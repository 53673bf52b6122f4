#include "game/stage/StageComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/stage/ActorManager.h"

namespace game {

void RegisterStageComponents(engine::ComponentRegistry& registry) {
  registry.Register<ActorManager>("ActorManager", [](engine::ClassBuilder<ActorManager>& c) {
    c.Op("ShowActor", &ActorManager::ShowActor);
    c.Op("CloseAll", &ActorManager::CloseAll);
    c.Op("BackgroundSet", &ActorManager::BackgroundSet);
    c.Op("CurrentActorStopTalk", &ActorManager::CurrentActorStopTalk);
    c.Op("AnimationNaratorSet", &ActorManager::AnimationNaratorSet);
    c.Op("ShowCurrentActor", &ActorManager::ShowCurrentActor);
    c.Op("ResetLocalPosition", &ActorManager::ResetLocalPosition);
  });
}

}  // namespace game
