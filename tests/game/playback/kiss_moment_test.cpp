#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "game/playback/DevelopmentStart.h"
#include "game/state/GlobalVariables.h"
#include "game/story/StoryBook.h"
#include "tests/support/GameWorld.h"

// The kiss in chapter 3 of the bundled story, on the real stage: its line can be read to the
// end, and a reader who taps during the kiss never has a line skipped.

namespace game {
namespace {

using testing_support::GameWorld;

const std::string kKissLine = "...and kissed my cheek so fast I almost missed it.";
const std::string kLineAfter = "A legend! Steven is a legend!";

struct KissMoment : ::testing::Test, GameWorld {
  // Steven took the dare; the player left the game on the line before his kiss.
  void StartBeforeTheKiss() {
    GlobalVariables::SetStoryBook();
    GlobalVariables::SetChapterStory(2);
    StoryBook& book = *GlobalVariables::storyBook();
    book.SetCurrentScene(1);
    book.SetCurrentStoryItem(6);
    book.SetCurrentAnswerIndex(0);
    book.SetCurrentLine(1);
    GlobalVariables::SaveCurrentProgress();
    ASSERT_TRUE(StartInChapter(world, 3));
    Seconds(4);
    ASSERT_TRUE(Object("Canvas/Panel/Talk/KissAnimation")->ActiveSelf()) << "the picture is shown";
    TapAt(540, 1300);  // on the picture: the reader goes on as on any line
    ASSERT_EQ(Shown(), kKissLine);
  }
  std::string Shown() {
    Line* line = GlobalVariables::storyBook()->GetCurrentLine();
    return line ? line->textLine : "";
  }
  // A finger anywhere on the screen, in canvas points (y up).
  void TapAt(float x, float y) {
    world.GetInput().QueuePointer({engine::PointerEvent::Kind::Down, {x, y}});
    world.GetInput().QueuePointer({engine::PointerEvent::Kind::Up, {x, y}});
    Frames(1);
  }
};

TEST_F(KissMoment, LeftAloneTheKissLineStaysToBeReadAndTheKissGoesOnOneLine) {
  StartBeforeTheKiss();
  Seconds(5);
  EXPECT_EQ(Shown(), kKissLine) << "typed and still there to read";
  Seconds(2);
  EXPECT_EQ(Shown(), kLineAfter);
  Seconds(7);
  EXPECT_EQ(Shown(), kLineAfter);
  EXPECT_EQ(ErrorsText(), "");
}

// On the text box or on the picture, as a reader taps to go on.
class KissTapped : public KissMoment, public ::testing::WithParamInterface<float> {};

TEST_P(KissTapped, ATapDuringTheKissClosesItAndTheNextGoesOnOneLineOnly) {
  StartBeforeTheKiss();
  Seconds(2.5);
  TapAt(540, GetParam());
  EXPECT_EQ(Shown(), kKissLine) << "the tap only closes the kiss";
  EXPECT_FALSE(Object("Canvas/Panel/Talk/KissAnimation")->ActiveSelf());
  TapAt(540, GetParam());
  EXPECT_EQ(Shown(), kLineAfter);
  Seconds(8);
  EXPECT_EQ(Shown(), kLineAfter) << "the closed kiss moves nothing on";
  EXPECT_EQ(ErrorsText(), "");
}

TEST_F(KissMoment, AKissThatEndsByItselfTakesItsPictureAlongAndTheFirstTapGoesOn) {
  StartBeforeTheKiss();
  Seconds(7);
  ASSERT_EQ(Shown(), kLineAfter);
  EXPECT_FALSE(Object("Canvas/Panel/Talk/KissAnimation")->ActiveSelf());
  Seconds(4);  // the line after is typed
  TapAt(540, 200);
  EXPECT_NE(Shown(), kLineAfter) << "the tap went to a picture left behind";
  EXPECT_EQ(ErrorsText(), "");
}

INSTANTIATE_TEST_SUITE_P(TextBoxOrPicture, KissTapped, ::testing::Values(200.0f, 1300.0f));

}  // namespace
}  // namespace game
