#include "game/serviceclient/ServiceClientComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "game/serviceclient/TarqestoCMS.h"

namespace game {

void RegisterServiceClientComponents(engine::ComponentRegistry& registry) {
  using T = TarqestoCMS;
  registry.Register<T>("TarqestoCMS", [](engine::ClassBuilder<T>& c) {
    c.Op("ShowAd", &T::ShowAd)
        .Op("StartCMSAction", &T::StartCMSAction)
        .Op("FlurryEvent", &T::FlurryEvent)
        .Op("LoadFbVideo", &T::LoadFbVideo)
        .Op("CheckConsent", &T::CheckConsent)
        .Op("StartAdFinishedEvent", engine::ArgKind::None, [](T&, const engine::Arg&) { T::StartAdFinishedEvent(); })
        .Op("OnStartAdCallback", &T::OnStartAdCallback)
        .Op("OnConsentCallback", &T::OnConsentCallback)
        .Op("IsEU", &T::IsEU)
        .Op("RewardFinished", &T::RewardFinished)
        .Op("onCMSReady", &T::onCMSReady);
  });
}

}  // namespace game
