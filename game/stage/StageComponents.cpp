/*
 * Publishes the stage manager under a fixed class name, with the operations that other components
 * and scene animations call by text. A name here is part of that contract: renaming a method is
 * harmless, but changing its string cuts off the callers that use it.
 */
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
    c.Op("RegisterTextBox", &ActorManager::RegisterTextBox);
    // Stage effects that the scenes' animations reach by name.
    c.Op("AnimationActorCurrActor", &ActorManager::AnimationActorCurrActor);
    c.Op("AnimationClock", &ActorManager::AnimationClock);
    c.Op("FinishAnimationClock", &ActorManager::FinishAnimationClock);
    c.Op("CheckFinishChoiceser", &ActorManager::CheckFinishChoiceser);
    // FlowerAnimation and KissAnimation are overloaded, so a plain member pointer would be
    // ambiguous. The casts pick the forms with no argument and with one string.
    c.Op("FlowerAnimation", static_cast<void (ActorManager::*)()>(&ActorManager::FlowerAnimation));
    c.Op("KissAnimation",
         static_cast<void (ActorManager::*)(const std::string&)>(&ActorManager::KissAnimation));
  });
}

}  // namespace game
