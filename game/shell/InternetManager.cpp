/*
 * Keeps one manager alive across scene changes and gives each loaded scene that has a canvas its
 * own copies of two panels. Awake settles which manager stays and resolves the templates; OnEnable
 * then subscribes to scene loads and to the consent answer. A scene load leads to InitPanels,
 * which replaces the copies and starts the checking routine once. The routine and the consent
 * answer reach the panels only through refNI and refPAP, so they act on the copies of the latest
 * scene.
 */
#include "game/shell/InternetManager.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/ui/SettingsReader.h"

namespace game {
namespace {

constexpr const char* kLoadingScene = "Loading";

}  // namespace

InternetManager* InternetManager::Instance(engine::World& world) {
  return world.State().Get<Values>().instance.Get();
}

void InternetManager::Awake() {
  engine::World& world = GetWorld();
  engine::Ref<InternetManager>& instance = world.State().Get<Values>().instance;
  InternetManager* registered = instance.Get();
  // A registered manager that is already marked for destruction does not count, so a new one may
  // take its place.
  if (registered != nullptr && registered != this &&
      !registered->GetGameObject().IsDestroyRequested()) {
    // Set before the return because OnEnable tests it: without the flag, a duplicate could
    // subscribe while waiting to be destroyed.
    removing = true;
    world.Destroy(&GetGameObject());
    return;
  }
  instance = GetRef<InternetManager>();
  world.DontDestroyOnLoad(&GetGameObject());

  engine::SettingsReader read(Settings(), "InternetManager");
  auto reference = [&](const char* name, engine::Ref<engine::GameObject>& out) {
    std::string path;
    read.Read(name, path);
    if (path.empty()) return;
    if (engine::GameObject* object = world.ResolvePath(GetGameObject(), path))
      out = object->GetRef();
    else
      engine::Log::Warning(Describe() + ": no object " + path + " for " + name);
  };
  reference("personalizedAdsPanel", personalizedAdsPanel);
  reference("noInternetPanel", noInternetPanel);
  read.WarnUnknown();
}

// Subscribed while enabled; a manager on its way out never listens.
void InternetManager::OnEnable() {
  if (removing) return;
  // The callbacks hold a Ref instead of this, so a call that arrives after the manager has gone
  // finds null and does nothing.
  engine::Ref<InternetManager> self = GetRef<InternetManager>();
  sceneLoadedListener =
      GetWorld().Scenes().AddLoadedListener([self](const engine::SceneInfo& scene) {
        if (InternetManager* manager = self.Get()) manager->InitPanels(scene);
      });
  answerSubscription = OnPersonalizedAnswer().Subscribe([self] {
    if (InternetManager* manager = self.Get()) manager->CheckForPersonalized();
  });
}

void InternetManager::OnDisable() {
  // Zero stands for "not subscribed". Resetting both numbers below keeps a second disable from
  // removing a listener twice, and a duplicate that never subscribed passes straight through.
  if (sceneLoadedListener != 0) GetWorld().Scenes().RemoveLoadedListener(sceneLoadedListener);
  if (answerSubscription != 0) OnPersonalizedAnswer().Unsubscribe(answerSubscription);
  sceneLoadedListener = 0;
  answerSubscription = 0;
}

void InternetManager::InitPanels(const engine::SceneInfo& scene) {
  engine::GameObject* canvas = GetWorld().Find("Canvas", true);
  canvasInScene = canvas ? canvas->GetRef() : engine::Ref<engine::GameObject>();
  // Cleared before copying, so that in a scene without a canvas both references are empty and the
  // Enable methods do nothing.
  refPAP = {};
  refNI = {};
  if (canvas != nullptr) {
    refPAP = CopyUnderCanvas(personalizedAdsPanel.Get());
    refNI = CopyUnderCanvas(noInternetPanel.Get());
  }
  // Comes after the copies are made, since the routine sets the no-internet panel in its first
  // round before it waits. startedChecking stays set, so later scenes do not add a second loop.
  if (scene.name != kLoadingScene && !startedChecking) {
    startedChecking = true;
    StartRoutine("CheckingForInternet", CheckingForInternet());
  }
}

engine::Ref<engine::GameObject> InternetManager::CopyUnderCanvas(engine::GameObject* panel) {
  engine::GameObject* canvas = canvasInScene.Get();
  if (panel == nullptr || canvas == nullptr) return {};
  engine::GameObject* copy = GetWorld().Instantiate(*panel, canvas, false);
  // Named like its template, so that the scene's paths to it read the same in every scene.
  copy->SetName(panel->Name());
  return copy->GetRef();
}

engine::Routine InternetManager::CheckingForInternet() {
  for (;;) {
    EnableNoInternetPanel(!HasInternet());
    co_await engine::WaitSeconds{kCheckSeconds};
  }
}

void InternetManager::EnableNoInternetPanel(bool enable) {
  if (engine::GameObject* panel = refNI.Get()) panel->SetActive(enable);
}

void InternetManager::EnablePersonalizedPanel(bool enable) {
  if (engine::GameObject* panel = refPAP.Get()) panel->SetActive(enable);
}

// The panel is the inverse of the flag: personalizedAds false shows it, true hides it.
void InternetManager::CheckForPersonalized() { EnablePersonalizedPanel(!personalizedAds()); }

}  // namespace game
