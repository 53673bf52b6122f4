#pragma once

#include <memory>

#include "engine/base/Ref.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class SceneLoad;
class Slider;
}  // namespace engine

namespace game {

// The loading scene's sequence: two timed bars fill one after the other, then the main menu
// (build number 1) loads in the background while the third bar follows it, and the main menu
// is let in once the load has everything ready. The screen stays awake meanwhile. The end of
// the start advertisement lets the main menu in too, once its load has begun.
//
// Scene settings: loadingBarWarmUp, loadingBarStartAd, loadingBarScene (objects with a
// Slider), warmUpTime and startAdTimeShort (seconds), startAdObject (hidden when the main
// menu is let in).
class StartLoading : public engine::Component {
 public:
  // Each step of a timed bar waits this long, and never less than a frame.
  static constexpr float kStep = 0.01f;
  // A load held back stops here once everything is loaded.
  static constexpr float kReadyPoint = 0.9f;

  engine::Ref<engine::Slider> loadingBarWarmUp;
  engine::Ref<engine::Slider> loadingBarStartAd;
  engine::Ref<engine::Slider> loadingBarScene;
  float warmUpTime = 0;
  float startAdTimeShort = 0;
  engine::Ref<engine::GameObject> startAdObject;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void OpenStartAd();
  // Lets the main menu in once its load has begun; also the start advertisement's end.
  void EnableSceneActivation();

  // The background load of the main menu; empty until it begins.
  const std::shared_ptr<engine::SceneLoad>& AsyncOperation() const { return asyncOperation; }
  bool CallOnce() const { return callOnce; }

 private:
  engine::Routine WaitForWarmUp();
  engine::Routine WaitForStartAd();
  engine::Routine LoadScene();

  std::shared_ptr<engine::SceneLoad> asyncOperation;
  int oldTimeout = 0;
  bool callOnce = false;
  int startAdSubscription = 0;
};

}  // namespace game
