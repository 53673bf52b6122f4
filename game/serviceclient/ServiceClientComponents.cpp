/*
 * Makes the service client and the input gate available to the component registry, with their
 * methods callable by name. Calls by name end in the TarqestoCMS methods or, for the gate, in
 * static functions that are given the component's world.
 */
#include "game/serviceclient/ServiceClientComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "game/serviceclient/Input.h"
#include "game/serviceclient/TarqestoCMS.h"

namespace game {

void RegisterServiceClientComponents(engine::ComponentRegistry& registry) {
  using T = TarqestoCMS;
  // The operation names are matched as text by callers, so renaming a method must leave its string
  // as it is.
  registry.Register<T>("TarqestoCMS", [](engine::ClassBuilder<T>& c) {
    c.Op("ShowAd", &T::ShowAd)
        .Op("StartCMSAction", &T::StartCMSAction)
        .Op("FlurryEvent", &T::FlurryEvent)
        .Op("LoadFbVideo", &T::LoadFbVideo)
        .Op("CheckConsent", &T::CheckConsent)
        .Op("StartAdFinishedEvent", engine::ArgKind::None,
            [](T&, const engine::Arg&) { T::StartAdFinishedEvent(); })
        .Op("OnStartAdCallback", &T::OnStartAdCallback)
        .Op("OnConsentCallback", &T::OnConsentCallback)
        .Op("IsEU", &T::IsEU)
        .Op("RewardFinished", &T::RewardFinished)
        .Op("onCMSReady", &T::onCMSReady)
        .Op("TurnOffUserInteraction", &T::TurnOffUserInteraction)
        .Op("TurnOnUserInteraction", &T::TurnOnUserInteraction);
  });
  // Both components offer the two switching operations, and both act on the same per-world gate,
  // so either one can undo the other.
  registry.Register<Input>("Input", [](engine::ClassBuilder<Input>& c) {
    c.Op("TurnOffUserInteraction", engine::ArgKind::None,
         [](Input& gate, const engine::Arg&) { Input::TurnOffUserInteraction(gate.GetWorld()); });
    c.Op("TurnOnUserInteraction", engine::ArgKind::None,
         [](Input& gate, const engine::Arg&) { Input::TurnOnUserInteraction(gate.GetWorld()); });
  });
}

}  // namespace game
