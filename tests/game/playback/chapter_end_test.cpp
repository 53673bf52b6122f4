#include <gtest/gtest.h>

#include "game/chapters/ScrolItemChapter.h"
#include "game/playback/DevelopmentStart.h"
#include "game/state/GlobalVariables.h"
#include "game/story/StoryBook.h"
#include "tests/support/GameWorld.h"

namespace game {
namespace {

using engine::LogLevel;
using testing_support::Fixture;
using testing_support::GameWorld;

// Two one-scene chapters played on the real stage, through the director's endings.
struct ChapterEnd : ::testing::Test, GameWorld {
  ChapterEnd() : GameWorld({Fixture("playback/chapters")}) {}
  // The chapter the end menu's entry offers.
  const StoryChapter* Offered() {
    auto* entry = Object("Canvas/MainMenu/ButtonEmpty")->GetComponent<ScrolItemChapter>();
    return entry ? entry->Chapter() : nullptr;
  }
  // Types the scene's one line, taps on, and waits for the cover to close and open again.
  void PlayTheLine() {
    Seconds(2);
    ASSERT_TRUE(Tap("Canvas/Panel/Talk/TexBoxPlace/ButtonNext"));
    Seconds(1.5);
  }
  StoryBook& Book() { return *GlobalVariables::storyBook(); }
};

TEST_F(ChapterEnd, TheEndOfAChapterReachesTheEndMenuWithTheCursorOnTheNextChapter) {
  ASSERT_TRUE(StartInChapter(world, 1));
  Frames(1);
  PlayTheLine();
  ASSERT_EQ(ActiveScene(), "EndMenu");
  EXPECT_TRUE(log.Contains(LogLevel::Info, "dosli smo do kraja chaptera, treba preci na sledeci"));
  EXPECT_EQ(Book().GetCurrentNumOfChapter(), 1);
  EXPECT_EQ(Book().GetCurrentNumOfScene(), 0);
  EXPECT_EQ(Book().listChapter[1].state, ChapterStatus::Unlock) << "the next chapter opens";
  EXPECT_EQ(binding.Store().GetInt("ChapterStatus_1", -1), static_cast<int>(ChapterStatus::Unlock));
  EXPECT_EQ(Offered(), &Book().listChapter[1]) << "and is offered";

  // The offered chapter plays, and its end offers the closing entry.
  Object("Canvas")->SendMessage("GoToNextScene");
  Seconds(1);
  ASSERT_EQ(ActiveScene(), "scene_2");
  PlayTheLine();
  ASSERT_EQ(ActiveScene(), "EndMenu");
  EXPECT_EQ(Offered(), &Book().listChapter[2]);
  EXPECT_EQ(Book().listChapter[2].state, ChapterStatus::End);
  // The story model reports each scene index that runs past its chapter.
  EXPECT_EQ(log.Errors(), std::vector<std::string>(2, "currentScene >= listStoryScene.Count"))
      << ErrorsText();
}

TEST_F(ChapterEnd, HomeSavesTheReadingPositionThroughTheHubBeforeTheCoverCloses) {
  ASSERT_TRUE(StartInChapter(world, 1));
  Seconds(2);
  Book().SetCurrentStoryItem(4);  // somewhere to come back to
  ASSERT_TRUE(Tap("Canvas/Panel/Home"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "...Save progress.."));
  EXPECT_EQ(binding.Store().GetInt("currentStoryItem", -1), 4);
  EXPECT_EQ(GlobalVariables::isNextScene(), 0);
  EXPECT_EQ(ActiveScene(), "scene_1") << "the cover is still closing";
  EXPECT_EQ(log.Errors(), std::vector<std::string>{}) << ErrorsText();
}

}  // namespace
}  // namespace game
