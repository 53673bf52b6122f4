/*
 * Follows one native callback, RewardFinished, through everything it sets off. The chapter comes
 * from the stored "ChapterReward" index, while the callback's text only decides whether anything
 * happens. The steps run in order: open and save the chapter, send the analytics event, refresh
 * the chapter list, cancel the notification, log the amount. The tests vary the index, the text
 * and the presence of the list to show where that chain bends or stops.
 */
#include <gtest/gtest.h>

#include "game/story/StoryBook.h"
#include "tests/game/serviceclient/ServiceClientWorld.h"

namespace game {
namespace {

using engine::LogLevel;
using testing::ChapterListCounter;
using testing::ServiceClientWorld;

// The base story's third chapter (index 2) waits; the menu has the chapter list on "Canvas".
struct RewardFinished : ::testing::Test, ServiceClientWorld {
  // Set when MainMenu is built, and not to be used after a test has loaded another scene.
  ChapterListCounter* list = nullptr;

  RewardFinished() {
    // The story book has to exist before the scenes start and before State reads a chapter from
    // it.
    GlobalVariables::SetStoryBook();
    scenes->Add("Loading", [](engine::World& w) { AddClient(w, "ServiceClient", true); });
    scenes->Add("MainMenu", [this](engine::World& w) { list = AddCanvas(w); });
    world.Scenes().LoadImmediately("Loading");
    Frame();
    Load("MainMenu");
    log.Clear();
    // Start-up calls are left out, so the tests see only what the callback caused.
    ClearNative();
  }
  ChapterStatus State(int chapter) {
    return GlobalVariables::storyBook()->listChapter.at(chapter).state;
  }
  bool LoggedInfo(const std::string& text) { return log.Contains(LogLevel::Info, text); }
};

TEST_F(RewardFinished, AnEmptyAmountChangesNothing) {
  binding.Store().SetInt("ChapterReward", 2);
  binding.Store().Save();
  Callback("RewardFinished", "");
  // The chapter keeps its waiting state, which is also the starting point for the tests that open
  // it.
  EXPECT_EQ(State(2), ChapterStatus::FreeToUnlock);
  EXPECT_FALSE(binding.Store().HasKey("ChapterStatus_2"));
  EXPECT_TRUE(NativeCalls().empty());
  EXPECT_EQ(list->refreshes, 0);
  EXPECT_TRUE(GameInfoLines().empty());
  EXPECT_TRUE(log.Errors().empty());
}

TEST_F(RewardFinished, ARealAmountOpensTheRewardedChapterAndCancelsItsNotification) {
  binding.Store().SetInt("ChapterReward", 2);
  binding.Store().Save();
  Callback("RewardFinished", "1");

  EXPECT_EQ(State(2), ChapterStatus::Unlock);
  EXPECT_EQ(binding.Store().GetInt("ChapterStatus_2", -1), static_cast<int>(ChapterStatus::Unlock));
  // The new status must already be saved when the callback returns, not merely set in memory.
  EXPECT_FALSE(binding.Store().HasUnsavedChanges());
  EXPECT_EQ(list->refreshes, 1);
  // The index counts from zero and the event name from one, so index 2 gives "RecivedReward3". The
  // notification number is 1112331 plus the index, here 1112333.
  EXPECT_EQ(NativeCalls(), (std::vector<std::string>{
                               "flurryAnalytics(\"RecivedReward3\")",
                               "cancelNotification(1112333)",
                           }));
  EXPECT_TRUE(LoggedInfo("Reward finnished 1"));
  EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

TEST_F(RewardFinished, AChapterPastTheBookStillSendsRefreshesAndCancels) {
  binding.Store().SetInt("ChapterReward", 9);
  Callback("RewardFinished", "1");
  EXPECT_FALSE(binding.Store().HasKey("ChapterStatus_9"));
  EXPECT_EQ(list->refreshes, 1);
  // The numbers are still derived from the index: 9 gives event 10 and notification 1112331 + 9 =
  // 1112340.
  EXPECT_EQ(NativeCalls(), (std::vector<std::string>{
                               "flurryAnalytics(\"RecivedReward10\")",
                               "cancelNotification(1112340)",
                           }));
  EXPECT_TRUE(LoggedInfo("Reward finnished 1"));
  EXPECT_EQ(log.Texts(LogLevel::Warning),
            std::vector<std::string>{"RewardFinished: ChapterReward 9 is no chapter of the story "
                                     "book (indexes 0 to 4); no chapter opens"});
}

TEST_F(RewardFinished, AStoredChapterPastAnyStoryIsTheKeysDefault) {
  // One more than this would overflow.
  binding.Store().SetInt("ChapterReward", 2147483647);
  // The range check replaces the index with 0 before one is added for the event name, so the
  // addition cannot overflow.
  Callback("RewardFinished", "1");
  EXPECT_EQ(log.Texts(LogLevel::Warning),
            std::vector<std::string>{
                "Stored \"ChapterReward\" of 2147483647 is outside 0 to 100000; 0 is used"});
  EXPECT_EQ(State(0), ChapterStatus::Unlock) << "the first chapter, open as ever";
  EXPECT_EQ(binding.Store().GetInt("ChapterReward"), 2147483647) << "the stored value stays";
}

TEST_F(RewardFinished, WithoutTheChapterListTheRestIsNotTaken) {
  scenes->Add("Empty", [](engine::World&) {});
  Load("Empty");
  ClearNative();
  binding.Store().SetInt("ChapterReward", 2);
  Callback("RewardFinished", "5");

  EXPECT_EQ(State(2), ChapterStatus::Unlock) << "the steps before the refresh are done";
  // The missing list makes the refresh fail, and that ends the callback: neither the
  // cancelNotification call nor the final log line follows the analytics event.
  EXPECT_EQ(NativeCalls(), std::vector<std::string>{"flurryAnalytics(\"RecivedReward3\")"});
  EXPECT_EQ(log.Errors().size(), 1u);
  EXPECT_FALSE(LoggedInfo("Reward finnished 5"));
}

}  // namespace
}  // namespace game
