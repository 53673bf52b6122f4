#include <gtest/gtest.h>

#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Slider.h"
#include "game/localisation/LanguageManager.h"
#include "game/serviceclient/TarqestoCMS.h"
#include "game/shell/StartLoading.h"
#include "game/sound/SoundManager.h"
#include "game/state/GlobalVariables.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/GameWorld.h"

namespace game {
namespace {

using testing_support::FrameDriver;
using testing_support::GameWorld;

// The loading scene of the fixture waits a second, then half a second, as a phone's does.
struct Loading : ::testing::Test, GameWorld {
  Loading() : GameWorld({testing_support::Fixture("shell/loading")}) {}

  float Bar(const char* name) {
    return Object(std::string("Canvas/") + name)->GetComponent<engine::Slider>()->Value();
  }
  StartLoading& Sequence() { return *Object("Canvas")->GetComponent<StartLoading>(); }
  int SleepTimeout() { return world.GetPlatform().SleepTimeout(); }
};

// However short a frame is, each step of a bar waits a hundredth of a second, and however long
// it is, a frame moves a bar one step at most: a second's bar needs at least a hundred frames.
TEST_F(Loading, TimedBarsFillOneAfterTheOtherAtMostAStepAFrame) {
  struct Case {
    double frame;
    int warmUpFrames;  // frames until the first bar is full
  };
  for (Case c : {Case{1.0 / 60, 100}, Case{1.0 / 200, 200}, Case{0.25, 100}}) {
    SCOPED_TRACE(c.frame);
    GameWorld game({testing_support::Fixture("shell/loading")});
    FrameDriver frames(game.world, c.frame);
    ASSERT_TRUE(game.Start("Loading"));
    frames.Frames(1);  // the scene's first frame starts the sequence
    auto bar = [&](const char* name) {
      return game.Object(std::string("Canvas/") + name)->GetComponent<engine::Slider>()->Value();
    };
    int count = 0;
    float last = 0;
    while (bar("WarmUp") < 1 && count < 1000) {
      frames.Frames(1);
      ++count;
      EXPECT_LE(bar("WarmUp") - last, 0.0101f) << "frame " << count;
      last = bar("WarmUp");
      if (bar("WarmUp") < 1) {
        EXPECT_EQ(bar("StartAd"), 0) << "frame " << count;
      }
    }
    EXPECT_EQ(count, c.warmUpFrames);
    EXPECT_EQ(bar("Scene"), 0);
    int startAdFrames = 0;
    while (bar("StartAd") < 1 && startAdFrames < 1000) {
      frames.Frames(1);
      ++startAdFrames;
    }
    EXPECT_EQ(startAdFrames, c.warmUpFrames / 2);
    EXPECT_EQ(game.ActiveScene(), "Loading");
    EXPECT_EQ(game.ErrorsText(), "");
  }
}

TEST_F(Loading, TheMainMenuComesInOnceItsLoadIsReadyAndTheScreenMaySleepAgain) {
  world.GetPlatform().SetSleepTimeout(engine::Platform::kSystemSetting);
  ASSERT_TRUE(Start("Loading"));
  Frames(1);
  EXPECT_EQ(SleepTimeout(), engine::Platform::kNeverSleep);
  EXPECT_TRUE(GlobalVariables::isFirstSceneLoaded());
  ASSERT_TRUE(driver.RunUntil([&] { return Sequence().AsyncOperation() != nullptr; }, 3));
  EXPECT_EQ(Bar("WarmUp"), 1);
  EXPECT_EQ(Bar("StartAd"), 1);
  EXPECT_FALSE(Sequence().AsyncOperation()->AllowSceneActivation()) << "held back";
  EXPECT_EQ(SleepTimeout(), engine::Platform::kNeverSleep);

  // What the screen shows of the load, frame by frame, up to the switch.
  std::vector<float> shown;
  world.SetDrawHook([&](engine::World&) {
    if (ActiveScene() == "Loading") shown.push_back(Bar("Scene"));
  });
  ASSERT_TRUE(driver.RunUntil([&] { return ActiveScene() != "Loading"; }, 1));
  world.SetDrawHook(nullptr);
  EXPECT_EQ(shown, (std::vector<float>{0.45f, StartLoading::kReadyPoint}))
      << "the bar follows the load to its hold, and the switch follows the frame it shows that";
  EXPECT_EQ(ActiveScene(), "MainMenu");
  EXPECT_EQ(SleepTimeout(), engine::Platform::kSystemSetting);
  EXPECT_FALSE(TarqestoCMS::OnStartAdFinished().HasSubscribers()) << "unsubscribed at its end";
  EXPECT_NE(TarqestoCMS::Instance(world), nullptr) << "the run-long objects came over";
  EXPECT_NE(world.Find("SoundManager"), nullptr);
  EXPECT_EQ(ErrorsText(), "");
}

// A load that stays at its hold (the resources are not all there yet) is let in once: what the
// ready point did is not done again frame after frame.
TEST_F(Loading, TheReadyPointIsActedOnOnceHoweverLongTheLoadHolds) {
  bool mainMenuReady = false;
  world.Scenes().SetReadyCheck(
      [&](const std::string& scene) { return scene != "MainMenu" || mainMenuReady; });
  ASSERT_TRUE(Start("Loading"));
  ASSERT_TRUE(driver.RunUntil([&] { return Sequence().CallOnce(); }, 3));
  engine::GameObject* panel = Object("Canvas/StartAdPanel");
  EXPECT_FALSE(panel->ActiveSelf());
  EXPECT_TRUE(Sequence().AsyncOperation()->AllowSceneActivation());

  panel->SetActive(true);
  world.GetPlatform().SetSleepTimeout(30);
  Seconds(2);
  EXPECT_EQ(ActiveScene(), "Loading");
  EXPECT_EQ(Bar("Scene"), StartLoading::kReadyPoint);
  EXPECT_TRUE(panel->ActiveSelf()) << "not hidden a second time";
  EXPECT_EQ(SleepTimeout(), 30) << "not restored a second time";

  mainMenuReady = true;
  Frames(2);
  EXPECT_EQ(ActiveScene(), "MainMenu");
}

// On a phone the start advertisement can end before the main menu's load has begun: the
// screen may sleep again at once, and the switch still waits for the ready point.
TEST_F(Loading, AStartAdvertisementEndingEarlyRestoresTheSleepTimeAndTheSwitchStillWaits) {
  world.GetPlatform().SetSleepTimeout(60);
  ASSERT_TRUE(Start("Loading"));
  Seconds(0.5);
  EXPECT_EQ(SleepTimeout(), engine::Platform::kNeverSleep);
  world.QueueNativeCallback("TarqestoCMS", "OnStartAdCallback", "closed");
  Frames(1);
  EXPECT_EQ(SleepTimeout(), 60);
  EXPECT_FALSE(Object("Canvas/StartAdPanel")->ActiveSelf());
  EXPECT_EQ(Sequence().AsyncOperation(), nullptr);

  Seconds(1.2);
  EXPECT_EQ(ActiveScene(), "Loading") << "the bars are still filling";
  ASSERT_TRUE(driver.RunUntil([&] { return ActiveScene() == "MainMenu"; }, 1));
  EXPECT_EQ(ErrorsText(), "");
}

// The bundled loading scene: the stored language is read before the main menu shows, and the
// run-long objects are made once however often the scene is entered.
TEST_F(Loading, TheBundledSceneReadsTheStoredLanguageAndMakesTheRunLongObjectsOnce) {
  GameWorld game;
  game.binding.Store().SetString("choosenLanguage", "_fr");
  ASSERT_TRUE(game.Start("Loading"));
  ASSERT_TRUE(game.driver.RunUntil([&] { return game.ActiveScene() == "MainMenu"; }, 1))
      << "a desktop's loading screen passes in well under a second";
  EXPECT_EQ(LanguageManager::chosenLanguage(), "_fr");
  EXPECT_EQ(LanguageManager::chapter(), "Chapitre");
  ASSERT_NE(GlobalVariables::storyBook(), nullptr) << "the main menu restored the story";

  ASSERT_TRUE(game.Start("Loading"));
  game.Seconds(1);
  EXPECT_EQ(game.ActiveScene(), "MainMenu");
  int clients = 0, soundManagers = 0;
  for (engine::GameObject* root : game.world.Roots()) {
    clients += static_cast<int>(root->GetComponentsInChildren<TarqestoCMS>(true).size());
    soundManagers += static_cast<int>(root->GetComponentsInChildren<SoundManager>(true).size());
  }
  EXPECT_EQ(clients, 1);
  EXPECT_EQ(soundManagers, 1);
  EXPECT_EQ(game.ErrorsText(), "");
}

}  // namespace
}  // namespace game
