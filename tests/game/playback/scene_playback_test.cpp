/*
 * Plays story lines on a stage and checks the order in which speakers, text box and buttons act.
 * StageWorld's Load puts the cursor at a chapter, scene, item and line, and Advance goes on to the
 * next line. When the speaker changes, the old actor leaves, the new one enters and the box moves
 * to it before typing starts; the same speaker goes on at once. While text is typed the
 * end-of-line button is shown, afterwards the next button. SceneEnds covers the last lines, where
 * reading passes to the scene controller.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "game/localisation/ArabicShaper.h"
#include "game/localisation/LanguageManager.h"
#include "game/playback/TextBox.h"
#include "game/playback/TextLayout.h"
#include "game/state/GlobalVariables.h"
#include "game/story/StoryBook.h"
#include "tests/support/StageWorld.h"

namespace game {
namespace {

using engine::LogLevel;
using testing_support::StageWorld;

constexpr const char* kNext = "Canvas/Panel/Talk/TexBoxPlace/ButtonNext";
constexpr const char* kEndOfLine = "Canvas/Panel/Talk/TexBoxPlace/ButtonEOL";
constexpr const char* kTalk = "Canvas/Panel/Talk/";

// Actor("Ana") gives Canvas/Panel/Talk/Actor_Ana, and Holder adds the place the box sits in while
// that actor speaks.
std::string Actor(const std::string& name) { return kTalk + std::string("Actor_") + name; }
std::string Holder(const std::string& name) { return Actor(name) + "/HolderTexBox/PositionTexBox"; }

// The fixture's first scene: item 0 the narrator, item 1 Ana twice, Pedro, Me, an actor the
// stage has no object for, and the narrator's "THE END !!!".
class ScenePlayback : public testing::Test {
 protected:
  // Item and line are indices from 0 into chapter 0, scene 0, the scene described above.
  void Load(int item = 0, int line = 0) {
    stage.Load(0, 0, item, line);
    ASSERT_FALSE(HasFatalFailure());
  }
  bool NextShown() { return stage.Shown(kNext); }
  bool EndOfLineShown() { return stage.Shown(kEndOfLine); }

  StageWorld stage;
};

TEST_F(ScenePlayback, TheFirstSpeakerEntersAfterTheStartDelayAndTheBoxTypesOnceItIsPlacedThere) {
  Load();
  ASSERT_TRUE(stage.RunUntil([&] { return stage.IsOpen(Actor("Narator")); }));
  double entered = stage.world.Time();
  // The start delay is 0.2 s; the upper bound leaves two frames for the delay to end and the
  // condition to be noticed.
  EXPECT_GE(entered, 0.2);
  EXPECT_LT(entered, 0.2 + 2 * stage.step);
  EXPECT_FALSE(stage.IsOpen("Canvas/Panel/Talk/TexBoxPlace/TexBox"))
      << "the box opens a moment later";
  stage.Frames(1);
  EXPECT_TRUE(stage.IsOpen("Canvas/Panel/Talk/TexBoxPlace/TexBox"));
  EXPECT_EQ(stage.BoxText(), "");

  // Typing waits for the end of the speaker's entry, which places the box on the speaker.
  ASSERT_TRUE(stage.RunUntil([&] { return !stage.BoxText().empty(); }));
  // The speaker's entry takes about 0.25 s, and no character may appear before it is over.
  EXPECT_NEAR(stage.world.Time() - entered, 0.25, 2 * stage.step);
  EXPECT_EQ(stage.BoxPlace(), Holder("Narator"));
  EXPECT_TRUE(EndOfLineShown());
  EXPECT_FALSE(NextShown());
  EXPECT_TRUE(stage.IsOpen(Actor("Narator") + "/HolderTexBox/Image/Me"))
      << "the narrator's frame plays while typing";

  ASSERT_TRUE(stage.FinishTyping());
  EXPECT_EQ(stage.BoxText(), "The harbour was quiet.");
  EXPECT_FALSE(EndOfLineShown());
  EXPECT_FALSE(stage.IsOpen(Actor("Narator") + "/HolderTexBox/Image/Me"));
}

TEST_F(ScenePlayback, TheSameSpeakerGoesOnTypingAtOnceOneCharacterEveryStep) {
  // With frames as long as the typing step, a frame adds one character. The "S" is there straight
  // after Advance, since Ana needs no new entry.
  stage.step = TextBox::kTypingStep;
  Load(1, 0);
  stage.Advance();  // "Hi ****!" -> "Still me.", Ana again

  const std::string line = "Still me.";
  for (size_t shown = 1; shown <= line.size(); ++shown) {
    // At shown 9 the whole line is visible, but the end-of-line button is still up; it takes one
    // more frame for typing to end and the buttons to swap.
    ASSERT_EQ(stage.BoxText(), line.substr(0, shown)) << "step " << shown;
    EXPECT_TRUE(EndOfLineShown());
    EXPECT_FALSE(NextShown());
    stage.Frames(1);
  }
  EXPECT_EQ(stage.BoxText(), line);
  EXPECT_TRUE(NextShown());
  EXPECT_FALSE(EndOfLineShown());
  EXPECT_EQ(stage.BoxPlace(), Holder("Ana"));
  EXPECT_EQ(stage.Box().GetTransform().LocalScale(), (engine::Vec3{1, 1, 1}));
  EXPECT_EQ(stage.log.Count(LogLevel::Info, "-+-Actor_Ana izlazi sa scene"), 0) << "Ana never left";
}

TEST_F(ScenePlayback, TheEndOfLineButtonCompletesTheLineAndTheNextButtonGoesOn) {
  Load(1, 0);
  ASSERT_TRUE(stage.RunUntil([&] { return stage.BoxText().size() >= 2; }));
  stage.Tap(kEndOfLine);
  EXPECT_EQ(stage.BoxText(), "Hi Player!") << "the player's name is put in";
  EXPECT_TRUE(NextShown());
  EXPECT_FALSE(EndOfLineShown());
  stage.Seconds(0.5);
  EXPECT_EQ(stage.BoxText(), "Hi Player!") << "typing has stopped";

  stage.Tap(kNext);
  EXPECT_EQ(stage.Book().GetCurrentNumOfLine(), 1);
  EXPECT_EQ(stage.BoxText(), "S");
  EXPECT_TRUE(EndOfLineShown());
  EXPECT_FALSE(NextShown());
}

TEST_F(ScenePlayback, AChangeOfSpeakerClosesTheOldOneAndTypesOnceTheNewOneHasEntered) {
  Load(1, 1);  // Ana's "Still me.", then Pedro
  stage.Advance();
  // Both animations start in the same step, but the box keeps Ana's holder until Pedro's entry has
  // ended, so it must stay empty meanwhile.
  EXPECT_FALSE(stage.IsOpen(Actor("Ana")));
  EXPECT_TRUE(stage.IsOpen(Actor("Pedro")));
  EXPECT_EQ(stage.BoxText(), "");
  EXPECT_EQ(stage.BoxPlace(), Holder("Ana")) << "the box leaves with Ana";

  ASSERT_TRUE(stage.RunUntil([&] { return !stage.BoxText().empty(); }));
  EXPECT_EQ(stage.BoxPlace(), Holder("Pedro"));
  EXPECT_TRUE(stage.log.Contains(LogLevel::Info, "-+-Actor_Ana izlazi sa scene"));
}

TEST_F(ScenePlayback, TheBackgroundPansToTheSpeakersSideUnlessItIsThereAlready) {
  struct Step {
    const char* speaker;
    const char* state;  // of the background once the line is shown
  };
  // The narrator stands in the centre, Ana and Pedro on the right, the player on the left.
  const std::vector<Step> steps = {
      {"Narator", "Center"},      {"Ana", "CenterToRight"}, {"Ana", "CenterToRight"},
      {"Pedro", "CenterToRight"}, {"Me", "CenterToLeft"},
  };
  Load();
  engine::Animator* background = stage.AnimatorAt("CanvasBack/Panel/Background");
  ASSERT_NE(background, nullptr);
  // After the narrator's line only two of the four lines move the background: to the right at the
  // first Ana line and to the left at Me. The second Ana line and Pedro leave the state unchanged.
  for (size_t i = 0; i < steps.size(); ++i) {
    if (i > 0) stage.Advance();
    ASSERT_TRUE(stage.RunUntil([&] { return stage.IsOpen(Actor(steps[i].speaker)); }));
    stage.Seconds(1);  // past the glide
    EXPECT_EQ(background->CurrentStateName(0), steps[i].state) << steps[i].speaker;
    // A trigger for the side the background is already on would wait there unused.
    for (const char* trigger : {"goCenter", "goLeftCenter", "goRightCenter"})
      EXPECT_FALSE(background->IsTriggerSet(trigger))
          << steps[i].speaker << " left " << trigger << " set";
  }
}

TEST_F(ScenePlayback, LinesWiderThanTheBoxAreWrappedAtASpace) {
  Load(1, 3);  // the player's line of 41 characters
  ASSERT_TRUE(stage.FinishTyping());
  // The break comes after the space, so the first row keeps 32 characters with that space and the
  // second has the remaining 9.
  EXPECT_EQ(stage.BoxText(), "This line has exactly forty-one \nletters!!");
}

TEST_F(ScenePlayback, AnArabicLineTypesFromTheRightEndOfItsLineAndEndsWithALineBreak) {
  LanguageManager::chosenLanguage() = "_ar";
  GlobalVariables::SetMyLanguge("_ar");
  Load();
  const std::string original = "كان الميناء هادئا.";
  const std::string shaped = TextBox::FormatLine(original);
  ASSERT_NE(shaped, original);
  // Split into characters and not bytes, because an Arabic letter takes more than one byte in
  // UTF-8. The shaped text is in display order, so reading starts at its last character.
  std::vector<std::string> letters = text_layout::Characters(shaped);

  ASSERT_TRUE(stage.RunUntil([&] { return !stage.BoxText().empty(); }));
  EXPECT_EQ(stage.BoxText(), letters.back()) << "the first step shows the last character";
  ASSERT_TRUE(stage.FinishTyping());
  EXPECT_EQ(stage.BoxText(), shaped + "\n");
}

TEST_F(ScenePlayback, ALineForAnActorNotOnStageIsShownAtOnceSoReadingGoesOn) {
  Load(1, 3);
  // With no actor there is no entry to wait for, and a new speaker's typing starts at the end of
  // an entry. Showing the text and the next button at once keeps the reader from being stuck.
  stage.Advance();  // to the line of "Ghost"
  EXPECT_TRUE(stage.log.Contains(LogLevel::Error, "Ne postoji actor : -Ghost-"));
  EXPECT_EQ(stage.BoxText(), "Nobody stands here.");
  EXPECT_TRUE(NextShown());
  EXPECT_TRUE(stage.IsOpen(Actor("Me"))) << "the stage stays as it was";

  stage.Tap(kNext);
  ASSERT_TRUE(stage.FinishTyping());
  EXPECT_EQ(stage.BoxText(), "THE END !!!");
}

struct SceneEnd {
  const char* name;
  int scene, item, line;
  std::string loaded;
  int chapterAfter, sceneAfter;
  std::vector<std::string> logLines;
  friend std::ostream& operator<<(std::ostream& out, const SceneEnd& end) {
    return out << end.name;
  }
};

class SceneEnds : public testing::TestWithParam<SceneEnd> {};

TEST_P(SceneEnds, TheLastLineHandsOverToTheSceneController) {
  const SceneEnd& end = GetParam();
  StageWorld stage;
  stage.Load(0, end.scene, end.item, end.line);
  ASSERT_FALSE(HasFatalFailure());
  stage.Advance();
  // The next button goes away at once, so the line can't be advanced a second time while the cover
  // closes.
  EXPECT_FALSE(stage.Shown(kNext));
  EXPECT_FALSE(stage.IsOpen("Canvas/Panel/TransitionCover")) << "the cover closes first";
  // Scene index 0 is scene_1 in this fixture, so the old scene is still active here.
  EXPECT_EQ(stage.world.Scenes().ActiveSceneName(), "scene_" + std::to_string(end.scene + 1));

  ASSERT_TRUE(stage.RunUntil([&] { return stage.world.Scenes().ActiveSceneName() == end.loaded; }));
  EXPECT_EQ(stage.Book().GetCurrentNumOfChapter(), end.chapterAfter);
  EXPECT_EQ(stage.Book().GetCurrentNumOfScene(), end.sceneAfter);
  EXPECT_EQ(stage.Book().GetCurrentNumOfStoryItem(), 0);
  EXPECT_EQ(stage.Book().GetCurrentNumOfLine(), 0);
  EXPECT_EQ(stage.Book().GetCurrentAnswerIndex(), -1);
  for (const std::string& text : end.logLines)
    EXPECT_TRUE(stage.log.Contains(LogLevel::Info, text)) << text;
}

// The first case leaves the last line of scene index 0 for index 1 of the same chapter. The second
// leaves the chapter's last scene, so the cursor goes to chapter index 1, scene 0, and the end
// menu loads.
INSTANTIATE_TEST_SUITE_P(
    Story, SceneEnds,
    testing::Values(SceneEnd{"NextSceneOfTheChapter",
                             0,
                             1,
                             5,
                             "scene_2",
                             0,
                             1,
                             {"dosli smo do kraja, treba preci na sledeci StoryItem",
                              "dosli smo do kraja, treba preci na sledecu scenu",
                              "Application.LoadLevel - scene_2"}},
                    SceneEnd{"EndMenuAfterTheChaptersLastScene",
                             1,
                             1,
                             0,
                             "EndMenu",
                             1,
                             0,
                             {"dosli smo do kraja, treba preci na sledecu scenu",
                              "dosli smo do kraja chaptera, treba preci na sledeci"}}),
    [](const testing::TestParamInfo<SceneEnd>& info) { return info.param.name; });

}  // namespace
}  // namespace game
