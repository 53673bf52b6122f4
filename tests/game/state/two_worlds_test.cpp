// Two games in one process, as the checker, the tests and the route player run them: each
// world keeps its own language, player, story and settings store, whichever is stepped.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Text.h"
#include "game/localisation/LanguageManager.h"
#include "game/playback/DevelopmentStart.h"
#include "game/playback/StoryManager.h"
#include "game/playback/TextBox.h"
#include "game/state/GlobalVariables.h"
#include "game/story/StoryBook.h"
#include "tests/support/GameStateBinding.h"
#include "tests/support/GameWorld.h"

namespace game {
namespace {

using testing_support::GameWorld;
using testing_support::StoryFixture;

struct Player {
  const char* language;
  const char* name;
};

void StartFirstChapter(GameWorld& game, const Player& player) {
  game.binding.Store().SetString("choosenLanguage", player.language);
  game.binding.Store().SetString("myname", player.name);
  game.binding.Store().Save();
  ASSERT_TRUE(StartInChapter(game.world, 1));
}

// The text box's text; a right-to-left line is typed with a line break after it.
std::string Shown(GameWorld& game) {
  TextBox* box = game.Object("Aplikacija")->GetComponent<StoryManager>()->_textBox.Get();
  if (box == nullptr || !box->textLine) return "(no text box)";
  std::string text = box->textLine->GetText();
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

TEST(TwoWorlds, EachKeepsItsOwnLanguagePlayerStoryAndStore) {
  GameWorld bundled;
  GameWorld small({StoryFixture("stage")});
  const Player ana{"_fr", "Ana"};
  const Player mila{"_ar", "Mila"};
  StartFirstChapter(bundled, ana);
  StartFirstChapter(small, mila);

  // Stepped in turns, each types its own first line to its end.
  for (int frame = 0; frame < 6 * 60; ++frame) {
    bundled.Frames(1);
    small.Frames(1);
  }

  struct Expected {
    GameWorld& game;
    Player player;
    std::size_t& chapters;
  };
  std::size_t bundledChapters = 0, smallChapters = 0;
  for (const Expected& e :
       {Expected{bundled, ana, bundledChapters}, Expected{small, mila, smallChapters}}) {
    SCOPED_TRACE(e.player.name);
    engine::World::Scope entered(e.game.world);
    EXPECT_EQ(GlobalVariables::strMyLanguage(), e.player.language);
    EXPECT_EQ(LanguageManager::chosenLanguage(), e.player.language);
    EXPECT_EQ(GlobalVariables::strMyName(), e.player.name);
    ASSERT_NE(GlobalVariables::storyBook(), nullptr);
    e.chapters = GlobalVariables::storyBook()->listChapter.size();
    const Line* line = GlobalVariables::storyBook()->GetCurrentLine();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(Shown(e.game), TextBox::FormatLine(line->textLine));
    EXPECT_EQ(e.game.binding.Store().GetString("myname"), e.player.name);
    EXPECT_EQ(e.game.log.Errors(), std::vector<std::string>{}) << e.game.ErrorsText();
  }
  EXPECT_NE(Shown(bundled), Shown(small));
  EXPECT_EQ(smallChapters, 3u) << "the small story's book: two chapters and the end entry";
  EXPECT_GT(bundledChapters, smallChapters);

  // A step of one story leaves the other where it is.
  ASSERT_TRUE(bundled.Tap("Canvas/Panel/Talk/TexBoxPlace/ButtonNext"));
  {
    engine::World::Scope entered(bundled.world);
    EXPECT_EQ(GlobalVariables::storyBook()->GetCurrentNumOfLine(), 1);
  }
  {
    engine::World::Scope entered(small.world);
    EXPECT_EQ(GlobalVariables::storyBook()->GetCurrentNumOfLine(), 0);
  }
}

TEST(TwoWorlds, AWorldMadeLaterIsTheOneClassLevelCodeReachesUntilItGoes) {
  testing_support::GameStateBinding first;
  GlobalVariables::strMyName() = "First";
  {
    testing_support::GameStateBinding second;
    EXPECT_EQ(GlobalVariables::strMyName(), "") << "a new world starts clean";
    GlobalVariables::strMyName() = "Second";
    engine::World::Scope entered(first.World());
    EXPECT_EQ(GlobalVariables::strMyName(), "First");
  }
  EXPECT_EQ(GlobalVariables::strMyName(), "First");
}

}  // namespace
}  // namespace game
