/*
 * Runs the desktop's native dialogs inside the whole game, from the native call to the player's
 * answer and its effect. The tests press keys and tap buttons, then pump frames, because input and
 * answers take effect while frames run. The results are read from the consent flags, the
 * preference store, the platform and the log. The last test leaves out the game's resources and
 * checks that a dialog which cannot open does no harm.
 */
#include <gtest/gtest.h>

#include "game/serviceclient/ConsentFlags.h"
#include "game/serviceclient/Input.h"
#include "tests/desktop/DesktopGame.h"

namespace testing_support {
namespace {

using engine::DesktopNativeSide;
using engine::LogLevel;

// A player's start, at the loading scene.
struct FirstStart : DesktopGame {
  // EXPECT is used because a constructor cannot hold a fatal assertion. The pumped frames give the
  // start scene time to ask for consent and the overlay time to open.
  FirstStart() {
    EXPECT_TRUE(Start("Loading"));
    PumpedFrames(3);
  }
  game::ConsentFlags& Consent() { return world.State().Get<game::ConsentFlags>(); }
  bool InputOff() { return world.State().Get<game::Input::Values>().overRideNeeded; }
};

TEST(NativeDialogs, ConsentIsAskedAtTheFirstStartAndTheAnswerIsRememberedAfter) {
  for (const char* answer : {"Yes", "No"}) {
    SCOPED_TRACE(answer);
    const bool yes = std::string(answer) == "Yes";
    std::string kept;
    {
      // The block destroys the first game before the next is built. The answer is carried over by
      // hand in kept, since each game has a store of its own.
      FirstStart first;
      ASSERT_NE(first.Overlay(), nullptr) << first.ErrorsText();
      EXPECT_FALSE(first.Overlay()->IsVideo());
      EXPECT_TRUE(first.InputOff());
      EXPECT_TRUE(first.Consent().isEU) << "the locale is French";
      EXPECT_TRUE(first.log.Contains(LogLevel::Info, "OnStartAdCallback none on the desktop"));
      ASSERT_TRUE(first.Tap(std::string("NativeOverlay/Dialog/") + answer));
      first.PumpedFrames(2);
      EXPECT_EQ(first.Overlay(), nullptr);
      EXPECT_FALSE(first.InputOff());
      EXPECT_EQ(first.Consent().personalizedAds, yes);
      kept = first.binding.Store().GetString(DesktopNativeSide::kConsentKey);
      EXPECT_EQ(kept, yes ? "true" : "false");
      // The answer must already be saved, not just set, or ending the game here would lose it and
      // the question would come again.
      EXPECT_FALSE(first.binding.Store().HasUnsavedChanges());
      EXPECT_EQ(first.log.Errors(), std::vector<std::string>{}) << first.ErrorsText();
    }
    // The next start reports the answer kept and asks nothing.
    DesktopGame next;
    // The store and the new native side are both set before Start, because consent is checked
    // during the start.
    next.binding.Store().SetString(DesktopNativeSide::kConsentKey, kept);
    // Replaces the French environment with an American one, so isEU must come out false below.
    // That shows the region is worked out anew at this start while the answer comes from the
    // store.
    next.desktop = std::make_shared<DesktopNativeSide>(
        next.world, next.services, next.data / "Pictures", [](const char* name) -> const char* {
          return std::string(name) == "LANG" ? "en_US.UTF-8" : nullptr;
        });
    next.world.GetPlatform().SetNativeSide(next.desktop);
    ASSERT_TRUE(next.Start("Loading"));
    next.PumpedFrames(3);
    EXPECT_EQ(next.Overlay(), nullptr);
    auto& consent = next.world.State().Get<game::ConsentFlags>();
    EXPECT_EQ(consent.personalizedAds, yes);
    EXPECT_FALSE(consent.isEU);
  }
}

TEST(NativeDialogs, TheQuitQuestionQuitsSavedOnYesOnly) {
  DesktopGame game;
  game.EnterMainMenu();
  game.binding.Store().SetString(DesktopNativeSide::kConsentKey, "true");
  // Escape on the title screen asks for the exit advertisement: the desktop asks to quit.
  game.world.GetInput().QueueKeyDown(engine::Key::Back);
  game.PumpedFrames(2);
  // The key is released so that the next key down counts as a new press.
  game.world.GetInput().QueueKeyUp(engine::Key::Back);
  ASSERT_NE(game.Overlay(), nullptr) << game.ErrorsText();
  // Escape again is "keep playing", and the game's own back key does not see it.
  game.world.GetInput().QueueKeyDown(engine::Key::Back);
  game.PumpedFrames(3);
  game.world.GetInput().QueueKeyUp(engine::Key::Back);
  EXPECT_EQ(game.Overlay(), nullptr);
  EXPECT_TRUE(game.GameTakesTouches());
  EXPECT_FALSE(game.world.GetPlatform().QuitRequested());
  // Still one call after two presses of Escape: the second closed the dialog and did not reach the
  // game, which would have asked for the exit again.
  EXPECT_EQ(game.log.Count(LogLevel::Info, "Native call: startAction(\"Exit\")"), 1);

  game.world.GetInput().QueueKeyDown(engine::Key::Back);
  game.PumpedFrames(2);
  ASSERT_NE(game.Overlay(), nullptr);
  // Plants a change that is not yet saved, so the check after quitting proves that a save took
  // place.
  game.binding.Store().SetInt("unsaved", 1);
  ASSERT_TRUE(game.Tap("NativeOverlay/Dialog/Yes"));
  EXPECT_TRUE(game.world.GetPlatform().QuitRequested());
  EXPECT_TRUE(game.world.ApplicationPaused());
  EXPECT_FALSE(game.binding.Store().HasUnsavedChanges()) << "saved before the end";
  EXPECT_EQ(game.log.Errors(), std::vector<std::string>{}) << game.ErrorsText();
}

TEST(NativeDialogs, AScreenThatCannotBeShownIsOneLineAndTheGameGoesOn) {
  // A world without the screens' prefab (no resources of the game at all).
  engine::World world;
  engine::LogCapture log;
  auto services = std::make_shared<FakeDesktopServices>();
  // No pictures folder and an environment in which each variable is unset.
  DesktopNativeSide side(world, services, {}, [](const char*) -> const char* { return nullptr; });
  side.Call("startAction", {std::string("Reward")});
  side.Call("startAction", {std::string("Exit")});
  side.Call("CheckConsent", {});
  side.Call("startAction", {std::string("Click")});
  // Four calls and three warnings: one call needs no screen, and each of the others gives a single
  // line.
  EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 3u);
  for (const std::string& line : log.Texts(LogLevel::Warning))
    EXPECT_NE(line.find("is not among the resources"), std::string::npos) << line;
  // One step lets anything queued for the game run, so an unwanted message would show up as an
  // error in the log.
  world.Step(1.0 / 60);
  EXPECT_EQ(log.Errors(), std::vector<std::string>{}) << "nothing was asked of the game";
}

}  // namespace
}  // namespace testing_support
