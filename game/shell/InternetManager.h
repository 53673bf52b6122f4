#pragma once

#include "engine/base/Ref.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/serviceclient/ConsentFlags.h"
#include "game/utilities/StaticEvent.h"

namespace engine {
struct SceneInfo;
class World;
}  // namespace engine

namespace game {

// Puts the consent panel and the no-internet panel into every scene that has a "Canvas", shows
// the consent panel when the service client reports personalised advertising off, and runs
// the connectivity check every 5 seconds. The game needs no connection, so the no-internet
// panel stays hidden. One manager serves the whole run from the loading scene; a later one
// removes itself.
//
// Scene settings: personalizedAdsPanel and noInternetPanel, the two templates (hidden objects,
// usually children of the manager's own object); each scene gets a copy of each, hidden as the
// templates are, named like them.
class InternetManager : public engine::Component {
 public:
  static constexpr float kCheckSeconds = 5;

  // The values of one world (see engine::WorldState).
  struct Values {
    engine::Ref<InternetManager> instance;
  };

  // What the service client reports; the flags live with it.
  static bool& personalizedAds() { return ConsentFlags::Current().personalizedAds; }
  static bool& isEU() { return ConsentFlags::Current().isEU; }
  static StaticEvent& OnPersonalizedAnswer() {
    return ConsentFlags::Current().OnPersonalizedAnswer;
  }
  // Raises OnPersonalizedAnswer when it has subscribers (the service client's consent answer).
  static void PersonalizedAnswerEvent() { ConsentFlags::PersonalizedAnswerEvent(); }

  // The manager of the run, or null.
  static InternetManager* Instance(engine::World& world);

  engine::Ref<engine::GameObject> personalizedAdsPanel;
  engine::Ref<engine::GameObject> noInternetPanel;
  engine::Ref<engine::GameObject> refPAP;  // the consent panel's copy in the current scene
  engine::Ref<engine::GameObject> refNI;   // the no-internet panel's copy
  engine::Ref<engine::GameObject> canvasInScene;
  bool startedChecking = false;

  // The game runs with or without a connection.
  static bool HasInternet() { return true; }
  void EnableNoInternetPanel(bool enable);
  void EnablePersonalizedPanel(bool enable);
  void CheckForPersonalized();
  // A scene has loaded: copies of both panels under its "Canvas", and after the loading scene
  // the connectivity check, once for the run.
  void InitPanels(const engine::SceneInfo& scene);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine CheckingForInternet();
  engine::Ref<engine::GameObject> CopyUnderCanvas(engine::GameObject* panel);

  bool removing = false;  // a manager already serves the run
  int sceneLoadedListener = 0;
  int answerSubscription = 0;
};

}  // namespace game
