#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "engine/host/TapAim.h"
#include "engine/sdl/DesktopApp.h"
#include "engine/sdl/DesktopNative.h"
#include "engine/sdl/Window.h"
#include "game/serviceclient/ConsentFlags.h"
#include "game/serviceclient/Input.h"
#include "tests/desktop/DesktopGame.h"
#include "tests/sdl/SdlTestWorld.h"

namespace engine::sdl {
namespace {

using engine::LogLevel;
using sdl_testing::PushKey;
using sdl_testing::PushMouseButton;
using sdl_testing::TickUntil;

// The whole game in a window with the desktop's native side, on a fixed step so that the
// stand-in's seconds pass at once; the player's clicks and keys arrive as SDL events.
struct SdlNativeScreens : ::testing::Test, testing_support::DesktopGame {
  std::unique_ptr<DesktopApp> app;

  void OpenWindow() {
    DesktopOptions options;
    options.fixedStep = kFrame;
    options.paced = false;
    options.vsync = false;
    options.ignoreFocus = true;
    app = std::make_unique<DesktopApp>(world, options);
    ASSERT_TRUE(app->Open());
    app->SetNativePump([this] { return desktop->Pump(); });
  }
  // A click where the button shows (as the headless host's tap aims), as SDL reports one.
  void Click(const std::string& path) { Click(AimAtPath(world, path)); }
  void Click(GameObject& object) { Click(AimAtObject(world, object)); }
  void Click(const TapAim& aim) {
    ASSERT_NE(aim.object, nullptr) << aim.problem;
    Vec2 px = app->GetWindow().View().ToPixels(aim.point);
    float k = app->GetWindow().PixelsPerPoint();
    const int x = int(px.x / k + 0.5f), y = int(px.y / k + 0.5f);
    PushMouseButton(*app, true, x, y);
    PushMouseButton(*app, false, x, y);
    app->RunFrames(2);
  }
  bool InputOff() { return world.State().Get<game::Input::Values>().overRideNeeded; }
};

TEST_F(SdlNativeScreens, TheRewardStandInTakesTheWindowsInputAndOpensTheChapter) {
  binding.Store().SetInt("ChapterStatus_1", 1);  // chapter 2 waits, next to chapter 1
  EnterMainMenu();
  OpenWindow();
  ASSERT_NO_FATAL_FAILURE(Click("Canvas/MainMenu/ButtonPlay"));
  app->RunFor(2);
  ASSERT_NO_FATAL_FAILURE(Click(Entry("2")->GetGameObject()));
  ASSERT_TRUE(TickUntil(*app, [&] { return Overlay() != nullptr && InputOff(); })) << [&] {
    std::string all;
    for (auto& e : log.Entries()) all += e.text + "\n";
    return all;
  }();
  // A click on the chapter under the card reaches nothing; Escape closes the card unrewarded.
  ASSERT_NO_FATAL_FAILURE(Click(Entry("2")->GetGameObject()));
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "Native call: startAction(\"Reward\")"), 1);
  PushKey(SDLK_ESCAPE, true);
  PushKey(SDLK_ESCAPE, false);
  app->RunFrames(3);
  EXPECT_EQ(Overlay(), nullptr);
  EXPECT_FALSE(InputOff());
  EXPECT_EQ(ChapterAt(1).state, game::ChapterStatus::FreeToUnlock);

  // Pressed again and watched to its end, it opens the chapter.
  ASSERT_NO_FATAL_FAILURE(Click(Entry("2")->GetGameObject()));
  ASSERT_NE(Overlay(), nullptr);
  app->RunFor(DesktopNativeSide::kRewardSeconds + 0.5);
  EXPECT_EQ(Overlay(), nullptr);
  EXPECT_EQ(ChapterAt(1).state, game::ChapterStatus::Unlock);
  EXPECT_FALSE(InputOff());
  EXPECT_TRUE(GameTakesTouches());
  EXPECT_EQ(log.Errors(), std::vector<std::string>{}) << ErrorsText();
}

TEST_F(SdlNativeScreens, TheConsentQuestionAnsweredWithAClick) {
  ASSERT_TRUE(Start("Loading"));
  OpenWindow();
  ASSERT_TRUE(TickUntil(*app, [&] { return Overlay() != nullptr; }));
  app->RunFrames(2);
  ASSERT_NO_FATAL_FAILURE(Click("NativeOverlay/Dialog/Yes"));
  EXPECT_EQ(Overlay(), nullptr);
  EXPECT_TRUE(world.State().Get<game::ConsentFlags>().personalizedAds);
  EXPECT_EQ(binding.Store().GetString(DesktopNativeSide::kConsentKey), "true");
  EXPECT_FALSE(InputOff());
}

// The window's own services, on a desktop without a session bus: a notification that falls
// due is one warning line, and nothing else happens.
TEST_F(SdlNativeScreens, WithoutASessionBusANotificationIsOneWarningLine) {
  struct Unset {
    std::string name;
    std::optional<std::string> was;
    explicit Unset(const char* n) : name(n) {
      if (const char* v = std::getenv(n)) was = v;
      unsetenv(n);
    }
    ~Unset() {
      if (was) setenv(name.c_str(), was->c_str(), 1);
    }
  } bus("DBUS_SESSION_BUS_ADDRESS"), runtime("XDG_RUNTIME_DIR");
  std::shared_ptr<DesktopNativeSide> side = UseDesktopNativeSide(world);
  world.GetPlatform().CallNative("sendNotification", {std::string("Chapter 3"), 0, 1112333});
  world.GetPlatform().CallNative("sendNotification", {std::string("Chapter 4"), 0, 1112334});
  side->Pump();
  side->Pump();
  EXPECT_EQ(log.Texts(LogLevel::Warning),
            std::vector<std::string>{"Notifications cannot be shown: there is no session bus "
                                     "(DBUS_SESSION_BUS_ADDRESS is not set)"});
  EXPECT_TRUE(side->Schedule().Entries().empty());
  EXPECT_EQ(log.Errors(), std::vector<std::string>{}) << ErrorsText();
}

}  // namespace
}  // namespace engine::sdl
