/*
 * Plays story questions on the stage and checks their two panels: one with text answers, one with
 * hair and clothes to try on. A test loads a position in the story, types or advances to the
 * question, taps labels as a player would, and then reads the panel, the text box, the story book
 * and the saved settings. Time has to pass between steps, because typing and the panels'
 * animations run over frames. Calls to the player's figure are recorded by the stage and filtered
 * by Dressing().
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/media/Picture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/playback/TextBox.h"
#include "game/state/GlobalVariables.h"
#include "game/state/SettingsAccess.h"
#include "game/story/Choices.h"
#include "game/story/StoryBook.h"
#include "tests/support/StageWorld.h"

namespace game {
namespace {

using engine::Color;
using testing_support::StageWorld;

// Paths into the scene. The Next button and the end-of-line button belong to the text box, while
// the two panels and the cover are siblings of its holder.
constexpr const char* kNext = "Canvas/Panel/Talk/TexBoxPlace/ButtonNext";
constexpr const char* kEndOfLine = "Canvas/Panel/Talk/TexBoxPlace/ButtonEOL";
constexpr const char* kQuestionPanel = "Canvas/Panel/Talk/Choiceser";
constexpr const char* kHairClothesPanel = "Canvas/Panel/Talk/ChoiceserHairClothes";
constexpr const char* kCover = "Canvas/Panel/Talk/BlackCoverChoiceser";

std::string Answer(int i) {
  return std::string(kQuestionPanel) + "/Buttons/Answer" + std::to_string(i);
}
std::string Option(int i) {
  return std::string(kHairClothesPanel) + "/Buttons/Option" + std::to_string(i);
}

// Takes channels from 0 to 255 and divides by 255, with full opacity: 233 becomes about 0.914.
Color Rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1}; }

class ChoicePanels : public testing::Test {
 protected:
  void Load(int chapter, int scene, int item = 0, int line = 0, int answer = -1) {
    stage.Load(chapter, scene, item, line, answer);
    ASSERT_FALSE(HasFatalFailure());
  }
  std::string Label(const std::string& path) const {
    return stage.Find(path)->GetComponent<engine::Text>()->GetText();
  }
  engine::Image* ImageAt(const std::string& path) const {
    return stage.Find(path)->GetComponent<engine::Image>();
  }
  std::string PictureAt(const std::string& path) const {
    engine::Image* image = ImageAt(path);
    // An image without a sprite gives an empty name, so a missing picture fails a comparison and
    // does not crash the test.
    return image && image->GetSprite() ? image->GetSprite()->Name() : "";
  }
  // The cover is moved, not switched off: (0, 0) puts it over the stage and (0, 3000) takes it
  // away.
  engine::Vec2 CoverPosition() const {
    return stage.Find(kCover)->GetTransform().AnchoredPosition();
  }
  // Valid only while the current story item is a question; for another kind the cast gives null,
  // which must not be dereferenced.
  Choices& Item() const { return *dynamic_cast<Choices*>(stage.Book().GetCurrentStoryItem()); }
  // Keeps the calls that dress the figure or put it back, in their order, and drops the rest, so a
  // comparison does not depend on other movements.
  std::vector<std::string> Dressing() const {
    std::vector<std::string> out;
    for (const std::string& call : stage.rigCalls)
      if (call.rfind("SetClothes", 0) == 0 || call.rfind("SetHair", 0) == 0 ||
          call == "ResetLocalPosition")
        out.push_back(call);
    return out;
  }

  StageWorld stage;
};

TEST_F(ChoicePanels, AQuestionIsTypedFirstAndItsPanelOffersItsTwoAnswersAfterTheNextButton) {
  Load(0, 1);  // scene_2 begins with Ana's question
  ASSERT_TRUE(stage.FinishTyping());
  EXPECT_EQ(stage.BoxText(), "Coffee or tea?");
  // The end of typing alone does not open the panel; it takes the tap on Next.
  EXPECT_FALSE(stage.IsOpen(kQuestionPanel));

  stage.Tap(kNext);
  EXPECT_TRUE(stage.IsOpen(kQuestionPanel));
  EXPECT_FALSE(stage.Shown(kNext));
  EXPECT_FALSE(stage.Box()._line.has_value()) << "nothing is typed while the panel is open";
  EXPECT_EQ(stage.BoxText(), "Coffee or tea?");
  EXPECT_EQ(CoverPosition(), (engine::Vec2{0, 0}));

  // The question has two answers. The other two slots are hidden and keep the labels they had in
  // the scene.
  const std::vector<std::string> labels = {"Coffee", "Tea", "Answer2", "Answer3"};
  for (int i = 0; i < 4; ++i) {
    // Looks at the answer's own switch, which is set as soon as the panel opens; whether it is
    // open is asked after the animation has run.
    EXPECT_EQ(stage.Find(Answer(i))->ActiveSelf(), i < 2) << Answer(i);
    EXPECT_EQ(Label(Answer(i) + "/Text"), labels[i]);
  }

  // The panel's own animation reveals the shown answers and carries the box into its holder.
  stage.Seconds(0.5);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(stage.IsOpen(Answer(i)), i < 2) << Answer(i);
  EXPECT_EQ(stage.BoxPlace(), std::string(kQuestionPanel) + "/TextHolder");
  EXPECT_TRUE(ImageAt(std::string(kQuestionPanel) + "/TextHolder")->Enabled());
  EXPECT_EQ(GlobalVariables::isChoserAnima(), 0) << "the panel is at rest";
}

TEST_F(ChoicePanels, TheColourWordOfAThumbnailTintsItAndIsCutFromTheStory) {
  // Starts with the panel open, so no typing is needed before the thumbnails can be read.
  Load(0, 1, 0, 1);
  stage.Seconds(0.5);
  struct Expected {
    const char* picture;
    Color tint;
    const char* nameAfter;
  };
  // "HeartColor_Pink" and "StarColor_Green": a word the table does not know leaves it white.
  const Expected expected[] = {{"Thumb_HeartColor", Rgb(233, 154, 214), "HeartColor"},
                               {"Thumb_StarColor", Rgb(255, 255, 255), "StarColor"}};
  // The word after the underscore is taken off before the picture is looked up: "HeartColor_Pink"
  // shows Thumb_HeartColor tinted pink. "Green" is not in the table, so that picture stays white,
  // yet the word is cut all the same.
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(Answer(i));
    EXPECT_TRUE(stage.Find(Answer(i) + "/Thumb")->ActiveSelf());
    EXPECT_EQ(PictureAt(Answer(i) + "/Thumb/Image"), expected[i].picture);
    Color tint = ImageAt(Answer(i) + "/Thumb/Image")->GetColor();
    // Compared with a tolerance because the channels are fractions of 255.
    EXPECT_NEAR(tint.r, expected[i].tint.r, 1e-3);
    EXPECT_NEAR(tint.g, expected[i].tint.g, 1e-3);
    EXPECT_NEAR(tint.b, expected[i].tint.b, 1e-3);
    // The story item itself has been changed, not just what is shown.
    EXPECT_EQ(Item().listAnswers[static_cast<size_t>(i)].tex, expected[i].nameAfter);
  }
}

// One answer and what must follow from choosing it.
struct Choice {
  const char* label;
  int index;
  const char* response;
  const char* branch;  // the story's next-scene mark for scene_2 afterwards, "" for none
  // Lets a failing case be printed by its label.
  friend std::ostream& operator<<(std::ostream& out, const Choice& c) { return out << c.label; }
};

class ChosenAnswers : public ChoicePanels, public testing::WithParamInterface<Choice> {};

TEST_P(ChosenAnswers, ChoosingClosesThePanelPlaysTheResponseAndThenRunsTheAnswersActions) {
  const Choice& choice = GetParam();
  Load(0, 1, 0, 1);
  stage.Seconds(0.5);
  stage.TapLabel(choice.label);

  EXPECT_FALSE(stage.IsOpen(kQuestionPanel));
  // Out of the way again, so the stage can be tapped.
  EXPECT_EQ(CoverPosition(), (engine::Vec2{0, 3000}));
  EXPECT_EQ(stage.BoxPlace(), "Canvas/Panel/Talk/Actor_Ana/HolderTexBox/PositionTexBox");
  // The choice is stored as the answer's index, and the current item now counts as a response,
  // which is what gets typed next.
  EXPECT_EQ(stage.Book().GetCurrentAnswerIndex(), choice.index);
  EXPECT_EQ(stage.Book().GetCurrentType(), StoryItemType::Response);
  ASSERT_TRUE(stage.FinishTyping());
  EXPECT_EQ(stage.BoxText(), choice.response);
  const std::string key = "NextScene_scene_2";
  // Read after the response has been typed. Coffee stores "3" as the mark, while Tea stores
  // nothing, so the key is asked for before its value is read.
  EXPECT_EQ(settings::Has(key) ? settings::GetString(key) : "", choice.branch);
}

// The label doubles as the test's name, so it has to be a single word.
INSTANTIATE_TEST_SUITE_P(Story, ChosenAnswers,
                         testing::Values(Choice{"Coffee", 0, "Coffee, strong.", "3"},
                                         Choice{"Tea", 1, "Tea it is.", ""}),
                         [](const testing::TestParamInfo<Choice>& info) {
                           return std::string(info.param.label);
                         });

TEST_F(ChoicePanels,
       EveryHairAndClothesSelectionDressesThePlayerAndConfirmPlaysTheLastOnesResponse) {
  Load(1, 0);  // scene_3: the player's clothes question
  // Taken before the panel opens, as the figure then steps 100 units to the left.
  float startX =
      stage.Find("Canvas/Panel/Talk/Actor_Me/AnimaHolder/Me")->GetTransform().LocalPosition().x;
  stage.Advance();
  EXPECT_TRUE(stage.IsOpen(kHairClothesPanel));
  EXPECT_FALSE(stage.Shown(kNext));
  EXPECT_EQ(CoverPosition(), (engine::Vec2{0, 3000})) << "this panel leaves the cover away";
  // There is nothing to confirm until something has been selected.
  EXPECT_FALSE(stage.Find(std::string(kHairClothesPanel) + "/OK")->ActiveSelf());
  EXPECT_FLOAT_EQ(
      stage.Find("Canvas/Panel/Talk/Actor_Me/AnimaHolder/Me")->GetTransform().LocalPosition().x,
      startX - 100);
  // Three options are offered; the last three slots stay hidden with the labels from the scene.
  const std::vector<std::string> labels = {"Hipster", "Summer",  "Dark",
                                           "Answer3", "Answer4", "Answer5"};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(stage.Find(Option(i))->ActiveSelf(), i < 3) << Option(i);
    EXPECT_EQ(Label(Option(i) + "/Image/Text"), labels[static_cast<size_t>(i)]);
  }
  EXPECT_EQ(PictureAt(Option(0) + "/Thumb/Image"), "Thumb_OutfitHipsta");
  EXPECT_EQ(ImageAt(Option(0) + "/Thumb/Image")->GetColor(), Rgb(31, 101, 164));

  stage.Seconds(0.5);
  // Forgets the calls made up to here, so Dressing() reports the effects of the taps alone.
  stage.rigCalls.clear();
  for (const char* label : {"Hipster", "Summer", "Dark"}) stage.TapLabel(label);
  // Selections replace one another: after three taps the mark is on the last option, index 2.
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(ImageAt(Option(i))->Enabled(), i == 2) << "selection mark on " << Option(i);
  EXPECT_TRUE(stage.Find(std::string(kHairClothesPanel) + "/OK")->ActiveSelf());
  // Each tap dresses the figure at once, before anything is confirmed. "Dark" changes clothes and
  // hair, hence two calls for it and four in all.
  EXPECT_EQ(Dressing(), (std::vector<std::string>{"SetClothes Hipsta", "SetClothes Summer",
                                                  "SetClothes Emo", "SetHair 2"}));
  EXPECT_EQ(GlobalVariables::strMyChlothes(), "Emo");
  // Stored in the settings as well as in the global state. The hair goes to the figure as number 2
  // but is saved under its name.
  EXPECT_EQ(settings::GetString("myclothes"), "Emo");
  EXPECT_EQ(settings::GetString("myhair"), "Braid");

  stage.TapLabel("OK");
  EXPECT_FALSE(stage.IsOpen(kHairClothesPanel));
  // The last call puts the figure back after its step to the side.
  EXPECT_EQ(Dressing().back(), "ResetLocalPosition");
  ASSERT_TRUE(stage.FinishTyping());
  // The response belongs to the last selection; those tried before leave no line behind.
  EXPECT_EQ(stage.BoxText(), "Dark it is.");
}

// A saved position inside a question and what the player must find on returning to it.
struct Restored {
  const char* name;
  int line, answer;
  bool panelOpen;
  const char* text;
  friend std::ostream& operator<<(std::ostream& out, const Restored& r) { return out << r.name; }
};

class RestoredPositions : public ChoicePanels, public testing::WithParamInterface<Restored> {};

TEST_P(RestoredPositions, AQuestionRestoredFromTheSettingsGoesOnWhereItWasLeft) {
  const Restored& restored = GetParam();
  Load(0, 1, 0, restored.line, restored.answer);
  bool typed = false;
  // Looks at every frame up to 1.5 seconds, because the end-of-line button is the sign that a line
  // was typed and a single look at the end could miss it.
  while (stage.world.Time() < 1.5) {
    stage.Frames(1);
    typed = typed || stage.Shown(kEndOfLine);
  }
  EXPECT_EQ(stage.IsOpen(kQuestionPanel), restored.panelOpen);
  EXPECT_EQ(stage.BoxText(), restored.text);
  EXPECT_EQ(typed, !restored.panelOpen) << "a question left open is shown, not typed";
  // The speaker is on stage in both cases, although the scene was not played from its beginning.
  EXPECT_TRUE(stage.IsOpen("Canvas/Panel/Talk/Actor_Ana"));
}

INSTANTIATE_TEST_SUITE_P(
    Story, RestoredPositions,
    testing::Values(Restored{"UnansweredAtLine1", 1, -1, true, "Coffee or tea?"},
                    Restored{"AnsweredAtItsResponse", 0, 1, false, "Tea it is."}),
    [](const testing::TestParamInfo<Restored>& info) { return info.param.name; });

}  // namespace
}  // namespace game
