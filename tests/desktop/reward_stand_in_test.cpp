/*
 * Plays the rewarded video's card over the main menu and follows both ways out of it: running to
 * its end, which opens the chapter, and being closed, which gives nothing. The fixture's
 * constructor brings the game to the chapter row, so each test starts with chapter 3 waiting.
 * Card, input switch, chapter state and scheduled notification are checked together, because they
 * have to change together.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "game/serviceclient/Input.h"
#include "tests/desktop/DesktopGame.h"

namespace testing_support {
namespace {

using engine::LogLevel;
using game::ChapterStatus;

// The bundled story's main menu, chapter 3 waiting: its notification is scheduled as its
// waiting look is first shown.
struct RewardStandIn : ::testing::Test, DesktopGame {
  RewardStandIn() {
    EnterMainMenu();
    ShowChapters();
    PumpedFrames(1);
  }
  // Entries are found by the chapter's name, counted from 1, while ChapterAt counts from 0:
  // Entry("3") and ChapterAt(2) are the same chapter.
  void PressChapter3() {
    Entry("3")->GetComponent<engine::Button>()->Press();
    PumpedFrames(2);
  }
  bool InputOff() { return world.State().Get<game::Input::Values>().overRideNeeded; }
  bool Scheduled(int id) {
    for (const auto& e : desktop->Schedule().Entries())
      if (e.id == id) return true;
    return false;
  }
  static constexpr int kChapter3Notification = 1112333;
};

TEST_F(RewardStandIn, RunsToItsEndThenTheChapterOpensAndItsNotificationIsCancelled) {
  ASSERT_TRUE(Scheduled(kChapter3Notification));
  PressChapter3();
  engine::NativeOverlay* overlay = Overlay();
  ASSERT_NE(overlay, nullptr);
  EXPECT_TRUE(overlay->IsVideo());
  EXPECT_TRUE(InputOff());
  EXPECT_FALSE(Tap(Entry("1")->GetGameObject().Path())) << "the card covers the game";

  PumpedSeconds(4);
  // Four seconds in, about one is left of five. The pointer is compared before it is used, since
  // it is good only while this card is open.
  ASSERT_EQ(Overlay(), overlay);
  EXPECT_NEAR(overlay->SecondsLeft(), 1, 0.1);
  EXPECT_EQ(ChapterAt(2).state, ChapterStatus::FreeToUnlock) << "not before the end";

  PumpedSeconds(1.5);
  EXPECT_EQ(Overlay(), nullptr);
  EXPECT_EQ(ChapterAt(2).state, ChapterStatus::Unlock);
  EXPECT_FALSE(Scheduled(kChapter3Notification));
  EXPECT_FALSE(InputOff());
  EXPECT_TRUE(GameTakesTouches());
  const std::string analytics = FileText(data / "analytics.jsonl");
  EXPECT_NE(analytics.find(R"("event":"GetReward3"})"), std::string::npos) << analytics;
  EXPECT_NE(analytics.find(R"("event":"RecivedReward3"})"), std::string::npos) << analytics;
  EXPECT_EQ(log.Errors(), std::vector<std::string>{}) << ErrorsText();
}

TEST_F(RewardStandIn, ClosedEarlyItGivesNoRewardAndCanBeWatchedAgain) {
  PressChapter3();
  ASSERT_NE(Overlay(), nullptr);
  EXPECT_TRUE(Tap("NativeOverlay/Video/Close"));
  // Longer than the whole video, so a countdown that outlived the closed card would show up as a
  // reward.
  PumpedSeconds(6);
  EXPECT_EQ(Overlay(), nullptr);
  EXPECT_EQ(ChapterAt(2).state, ChapterStatus::FreeToUnlock);
  EXPECT_TRUE(Scheduled(kChapter3Notification));
  EXPECT_FALSE(InputOff());
  EXPECT_TRUE(GameTakesTouches());
  EXPECT_TRUE(
      log.Contains(LogLevel::Info, "The rewarded video was closed before its end: no reward"));

  // Escape closes it too; a second press meanwhile opens no second card.
  PressChapter3();
  ASSERT_NE(Overlay(), nullptr);
  // Called directly, since the open card keeps taps from the button below.
  desktop->Call("startAction", {std::string("Reward")});
  EXPECT_EQ(log.Count(LogLevel::Warning,
                      "The rewarded video cannot be shown: another screen of the native side is "
                      "open; no reward"),
            1);
  // The key is only queued here; it takes effect while the next frames run.
  world.GetInput().QueueKeyDown(engine::Key::Back);
  PumpedFrames(2);
  EXPECT_EQ(Overlay(), nullptr);
  EXPECT_FALSE(InputOff());
  EXPECT_TRUE(GameTakesTouches());
  EXPECT_EQ(ChapterAt(2).state, ChapterStatus::FreeToUnlock);
  EXPECT_EQ(log.Errors(), std::vector<std::string>{}) << ErrorsText();
}

}  // namespace
}  // namespace testing_support
