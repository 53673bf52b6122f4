#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Text.h"
#include "game/playback/DevelopmentStart.h"
#include "game/playback/StoryManager.h"
#include "game/playback/TextBox.h"
#include "game/state/GlobalVariables.h"
#include "game/story/StoryBook.h"
#include "tests/support/GameWorld.h"

// Lantern Night in chapter 9 of the bundled story: the lanterns rise in a full-screen moment
// while the narrator says so. The actors step aside for the moment and come back after it, and
// the narrator's line is typed once, when the speaker is back.

namespace game {
namespace {

using testing_support::GameWorld;

const std::string kMomentLine =
    "Hundreds of little lights rose into the dark, over the bay, toward the stars.";
constexpr int kLineBefore = 0;  // the narrator's line before the moment
constexpr int kMomentLineIndex = 1;

struct FullScreenMoment : ::testing::Test, GameWorld {
  // The reader left the game on that line of the moment's story item.
  void StartAt(int line) {
    GlobalVariables::SetStoryBook();
    GlobalVariables::SetChapterStory(8);
    StoryBook& book = *GlobalVariables::storyBook();
    const auto& scenes = book.listChapter[8].listStoryScene;
    int scene = 0;
    while (scene < static_cast<int>(scenes.size()) && scenes[scene].nameScene != "scene_68")
      ++scene;
    ASSERT_LT(scene, static_cast<int>(scenes.size()));
    book.SetCurrentScene(scene);
    book.SetCurrentStoryItem(2);
    book.SetCurrentLine(line);
    GlobalVariables::SaveCurrentProgress();
    ASSERT_TRUE(StartInChapter(world, 9));
  }
  std::string BoxText() {
    TextBox* box = Object("Aplikacija")->GetComponent<StoryManager>()->_textBox.Get();
    return box && box->textLine ? box->textLine->GetText() : "";
  }
  // Plays twelve seconds, counting each time the box's text starts to grow from nothing.
  int TypingsOver12Seconds() {
    int typings = BoxText().empty() ? 0 : 1;
    std::size_t shown = BoxText().size();
    for (int frame = 0; frame < 12 * 60; ++frame) {
      Frames(1);
      const std::size_t now = BoxText().size();
      if (shown == 0 && now > 0) ++typings;
      shown = now;
    }
    return typings;
  }
  void ExpectTheLineReadOnceAndNoComplaint(int typings) {
    EXPECT_EQ(typings, 1);
    EXPECT_EQ(BoxText(), TextBox::FormatLine(kMomentLine));
    // The moment's action has no parameters, which the reader reports as it reads the scene.
    EXPECT_EQ(ErrorsText(), "Action bez parametara: MomentAnim\n");
  }
};

TEST_F(FullScreenMoment, ReachedFromTheLineBeforeItsLineIsTypedOnce) {
  StartAt(kLineBefore);
  Seconds(5);
  ASSERT_TRUE(Tap("Canvas/Panel/Talk/TexBoxPlace/ButtonNext"));
  ASSERT_EQ(GlobalVariables::storyBook()->GetCurrentLine()->textLine, kMomentLine);
  ExpectTheLineReadOnceAndNoComplaint(TypingsOver12Seconds());
}

// The speaker is still entering when the actors step aside.
TEST_F(FullScreenMoment, ResumedAtTheMomentItsLineIsTypedOnce) {
  StartAt(kMomentLineIndex);
  ExpectTheLineReadOnceAndNoComplaint(TypingsOver12Seconds());
}

}  // namespace
}  // namespace game
