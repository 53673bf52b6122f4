#include <gtest/gtest.h>

#include <string>

#include "game/playback/DevelopmentStart.h"
#include "game/state/GlobalVariables.h"
#include "game/story/StoryBook.h"
#include "tests/support/GameWorld.h"
#include "tests/support/TempFolder.h"

// Mistakes in a story file are the author's to fix, but the reader is never left stuck.

namespace game {
namespace {

using testing_support::GameWorld;
using testing_support::TempFolder;

constexpr const char* kNext = "Canvas/Panel/Talk/TexBoxPlace/ButtonNext";

std::string Narrated(const std::string& text, const std::string& action = "",
                     const std::string& actor = "Narator") {
  return "<storyItem type=\"Narator\"><line actor=\"" + actor + "\" emotion=\"Neutral\"" +
         (action.empty() ? std::string() : " action=\"" + action + "\"") + ">" + text +
         "</line></storyItem>\n";
}

// A one-scene story of these items, played on the real stage from its first line.
struct OneScene {
  TempFolder story;
  std::unique_ptr<GameWorld> game;

  explicit OneScene(const std::string& items) {
    story.Write("XML/StoryBook.xml",
                "<book><actor name=\"Narator\" texture=\"Narator\" isRigged=\"0\"/>"
                "<chapter name=\"1\" state=\"Unlock\"><scene name=\"scene_1\" "
                "numOfCharacter=\"1\"/></chapter><chapter name=\"2\" state=\"End\"/></book>");
    story.Write("XML/1/_usa/scene_1.xml", "<scene>\n" + items + "</scene>");
    game = std::make_unique<GameWorld>(std::vector<std::filesystem::path>{story.Path()});
    EXPECT_TRUE(StartInChapter(game->world, 1));
    game->Seconds(3);
  }
  std::string Line() {
    const game::Line* line = GlobalVariables::storyBook()->GetCurrentLine();
    return line ? line->textLine : "(none)";
  }
};

TEST(ReadingGoesOn, PastAQuestionWithoutItsQuestionLine) {
  OneScene play(Narrated("Before.") +
                "<storyItem type=\"Choices\"><answer tex=\"A\" idResponse=\"0\">A</answer>"
                "<storyItem type=\"Response\" index=\"0\"><line actor=\"Narator\" "
                "emotion=\"Neutral\">Never.</line></storyItem></storyItem>\n" +
                Narrated("After."));
  ASSERT_TRUE(play.game->Tap(kNext));
  play.game->Seconds(3);
  EXPECT_EQ(play.Line(), "After.");
  EXPECT_EQ(play.game->ErrorsText(), "XML/1/_usa/scene_1:3: storyItem has no question element\n");
}

TEST(ReadingGoesOn, TheEndOfTheStoryHidesTheNextButtonWhateverItsActionsDid) {
  // The clock action wants whole numbers; the last line is shown at once, for a speaker who
  // has no place on the stage.
  OneScene play(Narrated("Before.") + Narrated("THE END !!!", "ClockSet_seven_40", "Ghost"));
  ASSERT_TRUE(play.game->Tap(kNext));
  EXPECT_EQ(play.Line(), "THE END !!!");
  EXPECT_FALSE(play.game->Object(kNext)->ActiveSelf()) << "the end of the story has no next";
  EXPECT_NE(play.game->ErrorsText().find("ClockSet"), std::string::npos)
      << "the failing action is named: " << play.game->ErrorsText();
}

}  // namespace
}  // namespace game
