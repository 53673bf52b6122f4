/*
 * Runs the loading scene as a chain of routines, each starting the next when it ends: the warm-up
 * bar, the advertisement bar, then the background load of the main menu. The load is held back
 * until it reports that it is ready, and EnableSceneActivation then releases it. The start
 * advertisement's finished event calls the same method, so the release can come from either side.
 * The sleep timeout is saved in Start and put back at the release.
 */
#include "game/shell/StartLoading.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/ui/SettingsReader.h"
#include "engine/ui/Slider.h"
#include "game/serviceclient/TarqestoCMS.h"
#include "game/state/GlobalVariables.h"

namespace game {
namespace {

// A zero-based index into the build list, so the list needs at least two scenes.
constexpr int kMainMenuBuildNumber = 1;

// The steps of a timed fill: as many waits of kStep as it takes to reach the time. Counted
// whole, because adding up hundredths of a second in floating point gives a step more or less.
int StepsOf(float seconds) {
  // Written as a negated test so that NaN gives no steps, like zero and negative times. The small
  // subtraction absorbs rounding: 1 second gives ceil(99.999) = 100 steps, not 101, while 0.025
  // seconds gives ceil(2.499) = 3.
  if (!(seconds > 0)) return 0;
  return static_cast<int>(std::ceil(seconds / StartLoading::kStep - 1e-3f));
}

// How full a timed bar is after `step` of its steps: a hundredth of a second's share of its
// time each, and full after the last.
float FillAfter(int step, int steps, float seconds) {
  // For 0.025 seconds in 3 steps the bar shows 0.4, 0.8 and then 1; the last step is set outright
  // because the product would be 1.2. With no steps the loops never get here, so a time of zero is
  // not divided by.
  return step == steps ? 1.0f : static_cast<float>(step) * (StartLoading::kStep / seconds);
}

void SetBar(engine::Slider* bar, float value) {
  if (bar != nullptr) bar->SetValue(value);
}

}  // namespace

void StartLoading::Awake() {
  engine::World& world = GetWorld();
  engine::SettingsReader read(Settings(), "StartLoading");
  // A slider that is unset or not found leaves its reference empty, and SetBar then skips that bar
  // while the sequence runs on.
  auto slider = [&](const char* name, engine::Ref<engine::Slider>& out) {
    std::string path;
    read.Read(name, path);
    if (path.empty()) return;
    engine::GameObject* object = world.ResolvePath(GetGameObject(), path);
    engine::Slider* found = object ? object->GetComponent<engine::Slider>() : nullptr;
    if (found == nullptr)
      engine::Log::Warning(Describe() + ": no slider at " + path + " for " + name);
    else
      out = found->GetRef<engine::Slider>();
  };
  slider("loadingBarWarmUp", loadingBarWarmUp);
  slider("loadingBarStartAd", loadingBarStartAd);
  slider("loadingBarScene", loadingBarScene);
  read.Read("warmUpTime", warmUpTime);
  read.Read("startAdTimeShort", startAdTimeShort);
  std::string adPath;
  read.Read("startAdObject", adPath);
  if (!adPath.empty()) {
    if (engine::GameObject* object = world.ResolvePath(GetGameObject(), adPath))
      startAdObject = object->GetRef();
    else
      engine::Log::Warning(Describe() + ": no object " + adPath + " for startAdObject");
  }
  read.WarnUnknown();
}

void StartLoading::Start() {
  engine::Platform& platform = GetWorld().GetPlatform();
  // Has to be read before the next line overrides it, since EnableSceneActivation restores this
  // value.
  oldTimeout = platform.SleepTimeout();
  platform.SetSleepTimeout(engine::Platform::kNeverSleep);
  SetBar(loadingBarWarmUp.Get(), 0);
  SetBar(loadingBarStartAd.Get(), 0);
  SetBar(loadingBarScene.Get(), 0);
  engine::Ref<StartLoading> self = GetRef<StartLoading>();
  // The event is class-wide and can outlive this component, so the handler holds a reference it
  // can check instead of a bare this.
  startAdSubscription = TarqestoCMS::OnStartAdFinished().Subscribe([self] {
    if (StartLoading* loading = self.Get()) loading->EnableSceneActivation();
  });
  // A story scene opened without passing through here goes to the main menu first.
  GlobalVariables::isFirstSceneLoaded() = true;
  StartRoutine("WaitForWarmUp", WaitForWarmUp());
}

void StartLoading::OnDestroy() {
  if (startAdSubscription != 0) TarqestoCMS::OnStartAdFinished().Unsubscribe(startAdSubscription);
  startAdSubscription = 0;
}

// The time is a minimum: a step never lasts less than a frame, so at 50 frames a second the 100
// steps of a 1-second fill take at least 2 seconds.
engine::Routine StartLoading::WaitForWarmUp() {
  const int steps = StepsOf(warmUpTime);
  for (int i = 1; i <= steps; ++i) {
    co_await engine::WaitSeconds{kStep};
    SetBar(loadingBarWarmUp.Get(), FillAfter(i, steps, warmUpTime));
  }
  StartRoutine("WaitForStartAd", WaitForStartAd());
}

engine::Routine StartLoading::WaitForStartAd() {
  const int steps = StepsOf(startAdTimeShort);
  for (int i = 1; i <= steps; ++i) {
    co_await engine::WaitSeconds{kStep};
    SetBar(loadingBarStartAd.Get(), FillAfter(i, steps, startAdTimeShort));
  }
  StartRoutine("LoadScene", LoadScene());
}

engine::Routine StartLoading::LoadScene() {
  engine::SceneManager& scenes = GetWorld().Scenes();
  const std::vector<std::string>& list = scenes.BuildList();
  if (static_cast<int>(list.size()) <= kMainMenuBuildNumber) {
    engine::Log::Error("StartLoading: no scene with build number " +
                       std::to_string(kMainMenuBuildNumber) + " to load");
    co_return;
  }
  asyncOperation = scenes.LoadSceneAsync(list[kMainMenuBuildNumber]);
  // Holds the finished load at kReadyPoint; otherwise the main menu could appear before the
  // release.
  asyncOperation->SetAllowSceneActivation(false);
  while (!asyncOperation->IsDone()) {
    const float progress = asyncOperation->Progress();
    SetBar(loadingBarScene.Get(), progress);
    // Progress can stay at or above the ready point for several frames, and callOnce keeps the
    // release to a single call from this loop.
    if (!callOnce && progress >= kReadyPoint) {
      callOnce = true;
      OpenStartAd();
    }
    co_await engine::NextFrame{};
  }
}

void StartLoading::OpenStartAd() { EnableSceneActivation(); }

// Can run before the load exists, when the advertisement ends early: the object is hidden and the
// timeout restored, but nothing is released. LoadScene then starts its load held back and calls
// this again at the ready point.
void StartLoading::EnableSceneActivation() {
  if (engine::GameObject* ad = startAdObject.Get()) ad->SetActive(false);
  GetWorld().GetPlatform().SetSleepTimeout(oldTimeout);
  if (asyncOperation) asyncOperation->SetAllowSceneActivation(true);
}

}  // namespace game
