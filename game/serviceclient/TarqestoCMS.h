#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/core/Component.h"
#include "game/utilities/StaticEvent.h"

namespace engine {
class World;
}

namespace game {

// The service client: carries the game's requests for advertisements, consent and analytics
// to the native side, and takes the native side's callbacks, which are addressed to the object
// named "TarqestoCMS". The chapter timers (NotificationLogic) sit on the same object.
class TarqestoCMS : public engine::Component {
 public:
  // The values of one world (see engine::WorldState).
  struct Values {
    engine::Ref<TarqestoCMS> instance;
    bool cmsReady = false;     // the native side reported the client ready
    bool bannerReady = false;  // the native side reported a banner ready
    StaticEvent OnStartAdFinished;
    StaticEvent OnStartAdReady;
    std::string nativePlacmentID;  // last native advertisement placement reported
  };
  static Values& Current();

  static engine::Ref<TarqestoCMS>& instance() { return Current().instance; }
  static bool& cmsReady() { return Current().cmsReady; }
  static bool& bannerReady() { return Current().bannerReady; }
  static StaticEvent& OnStartAdFinished() { return Current().OnStartAdFinished; }
  static StaticEvent& OnStartAdReady() { return Current().OnStartAdReady; }
  static std::string& nativePlacmentID() { return Current().nativePlacmentID; }

  std::string statusText;
  std::string optionID;
  std::string fieldID;
  bool transferObjectsBetweenScenes = false;  // scene setting

  TarqestoCMS() = default;
  // A clone is a new client: it has not been created yet.
  TarqestoCMS(const TarqestoCMS& other)
      : engine::Component(other),
        statusText(other.statusText),
        optionID(other.optionID),
        fieldID(other.fieldID),
        transferObjectsBetweenScenes(other.transferObjectsBetweenScenes) {}

  // The client stored in `instance`; when there is none, the first one among the world's
  // objects. Null when the world has no client.
  static TarqestoCMS* Instance(engine::World& world);

  void Awake() override;

  // Requests.
  void ShowAd(const std::string& akcija);
  void StartCMSAction(const std::string& actionName);
  void FlurryEvent(const std::string& logEvent);
  void LoadFbVideo(const std::string& logEvent);
  void CheckConsent();
  static void StartAdFinishedEvent();

  // Callbacks from the native side.
  void OnStartAdCallback(const std::string& msg);
  void OnConsentCallback(const std::string& msg);
  void IsEU(const std::string& msg);
  void RewardFinished(const std::string& amount);
  void onCMSReady(const std::string& msg);
  void TurnOffUserInteraction();
  void TurnOnUserInteraction();

 private:
  bool created = false;  // Awake has run: a later client is the copy
};

}  // namespace game
