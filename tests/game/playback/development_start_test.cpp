/*
 * Opens the game straight in a chapter with StartInChapter and checks where the reader lands.
 * SaveReadingPosition first puts a position into the stored values, and StartInChapter is expected
 * to restore it: the chapter being read resumes at its stored item, while another chapter starts
 * at item 0. Chapter numbers passed in count from 1, but stored and book indices count from 0. A
 * refused number must log an error and leave no scene loaded.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "game/localisation/LanguageManager.h"
#include "game/playback/DevelopmentStart.h"
#include "game/state/GlobalVariables.h"
#include "game/story/StoryBook.h"
#include "tests/support/GameWorld.h"

namespace game {
namespace {

using engine::LogLevel;
using testing_support::Fixture;
using testing_support::GameWorld;

struct DevelopmentStart : ::testing::Test, GameWorld {
  DevelopmentStart() : GameWorld({Fixture("playback/transitions")}) {}
  // A player of this version reading the first chapter's second scene.
  void SaveReadingPosition() {
    binding.Store().SetInt("startPart2", 1);
    binding.Store().SetInt("currentChapter", 0);
    binding.Store().SetInt("currentScene", 1);
    binding.Store().SetInt("currentStoryItem", 4);
    binding.Store().Save();
  }
};

TEST_F(DevelopmentStart, OpensTheChapterAsItsEntryWouldWhateverItsState) {
  SaveReadingPosition();

  // Chapter number 2 is index 1 in the book, which is why the checks below read 1 and
  // listChapter[1].
  ASSERT_TRUE(StartInChapter(world, 2));  // a closed chapter
  EXPECT_EQ(ActiveScene(), "scene_2");
  StoryBook& book = *GlobalVariables::storyBook();
  EXPECT_EQ(book.GetCurrentNumOfChapter(), 1);
  EXPECT_EQ(book.GetCurrentNumOfStoryItem(), 0) << "another chapter starts at its beginning";
  EXPECT_EQ(binding.Store().GetInt("currentChapter", -1), 1);
  EXPECT_EQ(book.listChapter[1].state, ChapterStatus::Lock) << "its state is left alone";
  EXPECT_TRUE(log.Contains(LogLevel::Info, "--chapter 2: chapter 2 (Lock) opened for development"));

  // The scene's own controller runs in this frame; it must not treat the run as one that skipped
  // the main menu and send it there.
  Frames(1);
  EXPECT_EQ(ActiveScene(), "scene_2") << "not sent to the main menu";
  EXPECT_TRUE(
      Object("Canvas/Panel/TransitionCover")->GetComponent<engine::Animator>()->GetBool("IsOpen"));
  EXPECT_NE(world.Find("TarqestoCMS"), nullptr) << "the run-long objects are there";
  EXPECT_NE(world.Find("SoundManager"), nullptr);
  EXPECT_EQ(NativeCalls().back(), "startAction(\"Click\")");
  EXPECT_EQ(log.Errors(), std::vector<std::string>{}) << ErrorsText();
}

TEST_F(DevelopmentStart, TheChapterBeingReadResumesWhereItWasLeft) {
  SaveReadingPosition();
  ASSERT_TRUE(StartInChapter(world, 1));
  EXPECT_EQ(ActiveScene(), "scene_1");
  EXPECT_EQ(GlobalVariables::storyBook()->GetCurrentNumOfStoryItem(), 4);
}

TEST(DevelopmentStartLanguage, TheInterfaceTextsAreInThePlayersLanguage) {
  GameWorld game;  // the bundled story, which has a French language file
  // The language has to be stored before the start, which reads it along with the rest.
  game.binding.Store().SetString("choosenLanguage", "_fr");
  game.binding.Store().Save();
  ASSERT_TRUE(StartInChapter(game.world, 1));
  EXPECT_EQ(LanguageManager::chosenLanguage(), "_fr");
  EXPECT_EQ(LanguageManager::chapter(), "Chapitre");
}

TEST_F(DevelopmentStart, RefusesWhatIsNoChapterToPlay) {
  for (int chapter : {4, 5, 0}) {  // the closing End entry, past the book, no chapter
    SCOPED_TRACE(chapter);
    // Cleared each round, so the comparison below holds just this chapter's error.
    log.Clear();
    EXPECT_FALSE(StartInChapter(world, chapter));
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"--chapter " + std::to_string(chapter) +
                                                     ": the story has no chapter " +
                                                     std::to_string(chapter) + " to play"});
    EXPECT_EQ(ActiveScene(), "");
    EXPECT_EQ(world.Find("TarqestoCMS"), nullptr);
  }
}

}  // namespace
}  // namespace game
