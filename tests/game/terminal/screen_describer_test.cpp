/*
 * Plays the first chapter by tapping its buttons and compares what the text mode makes of the
 * screens: passages, choices, the next and home buttons, and the flags for a line still being
 * typed or one to be passed over. Open starts the chapter in a language and waits for the first
 * line; Screen then reads and describes the world as it stands. The Arabic test compares the text
 * with the story book and the language file, since the box itself holds another form of it.
 */
#include <gtest/gtest.h>

#include "engine/host/TextScreen.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Text.h"
#include "game/localisation/LanguageManager.h"
#include "game/playback/DevelopmentStart.h"
#include "game/state/GlobalVariables.h"
#include "game/story/StoryBook.h"
#include "game/terminal/ScreenDescriber.h"
#include "tests/support/GameWorld.h"
#include "tests/support/StoryGame.h"

// The bundled story's first chapter as the text mode reads it.

namespace game {
namespace {

using engine::TextScreen;

const std::string kNext = "Canvas/Panel/Talk/TexBoxPlace/ButtonNext";

struct ScreenDescriberTest : ::testing::Test, testing_support::GameWorld {
  ScreenDescriber describer;

  // The language goes into the settings before the chapter starts, so that the start finds it. The
  // four seconds at the end let the first line finish typing; a read taken sooner could find the
  // screen busy.
  void Open(const std::string& language = "_usa") {
    world.GetSettings()->SetString("choosenLanguage", language);
    ASSERT_TRUE(StartInChapter(world, 1)) << ErrorsText();
    GlobalVariables::strMyName() = "Zoë";
    Seconds(4);
  }
  TextScreen Screen() {
    TextScreen screen = engine::ReadInterface(world);
    describer.Describe(world, screen);
    return screen;
  }
  static std::vector<std::string> Passages(const TextScreen& s) {
    std::vector<std::string> out;
    for (const engine::TextPassage& p : s.passages) out.push_back(p.text);
    return out;
  }
  static std::vector<std::string> Labels(const TextScreen& s) {
    std::vector<std::string> out;
    for (const engine::TextChoice& c : s.choices) out.push_back(c.label);
    return out;
  }
  // On with the story until the screen has numbered choices; `before` is the screen before.
  TextScreen NextUntilChoices(TextScreen* before = nullptr) {
    // Twenty lines is the bound, so a story that offers no choice fails the test instead of
    // looping for ever. The caller's screen is overwritten on each pass and ends as the last one
    // without choices; if the first screen has choices, it stays untouched.
    for (int i = 0; i < 20; ++i) {
      TextScreen screen = Screen();
      if (!screen.choices.empty()) return screen;
      if (before) *before = screen;
      EXPECT_TRUE(Tap(kNext)) << "line " << i;
      Seconds(4);
    }
    ADD_FAILURE() << "no choices came";
    return {};
  }
};

TEST_F(ScreenDescriberTest, ALineReadsAsItsSpeakerAndItsWordsAndTheNextButtonIsForEnter) {
  Open();
  TextScreen screen = Screen();
  EXPECT_EQ(Passages(screen),
            std::vector<std::string>{"Monday, September 4th. My first day at Alder Bay High."})
      << "a narrator has no name, and the box's wrapping is gone";
  ASSERT_TRUE(screen.next);
  EXPECT_EQ(screen.next->object.Get(), Object(kNext));
  EXPECT_EQ(screen.next->label, "");
  ASSERT_TRUE(screen.home);
  EXPECT_EQ(screen.home->object.Get(), Object("Canvas/Panel/Home"));
  // The label is looked up on failure alone, when there is at least one choice for front() to
  // return.
  EXPECT_TRUE(screen.choices.empty()) << Labels(screen).front();
  EXPECT_FALSE(screen.busy);
  EXPECT_FALSE(screen.passOn) << "a line is for reading";

  const std::string firstMoment = screen.moment;
  ASSERT_TRUE(Tap(kNext));
  // Two frames are too few for the line to be typed out, which is how the busy state is caught.
  Frames(2);
  screen = Screen();
  EXPECT_TRUE(screen.busy) << "the next line is being typed";
  EXPECT_NE(screen.moment, firstMoment);

  Seconds(4);
  ASSERT_TRUE(Tap(kNext));
  Seconds(4);
  EXPECT_EQ(Passages(Screen()), (std::vector<std::string>{"[an alarm clock rings]", "7:40 AM."}));
  ASSERT_TRUE(Tap(kNext));
  Seconds(4);
  EXPECT_EQ(Passages(Screen()),
            std::vector<std::string>{"Zoë: Seven forty?! The bus comes at eight!"});
  ASSERT_TRUE(Tap(kNext));
  Seconds(4);
  EXPECT_EQ(Passages(Screen()),
            (std::vector<std::string>{"[the phone rings]",
                                      "Mom: Morning, sweetheart! Are you up? Tell me you're up."}));
}

TEST_F(ScreenDescriberTest, TheHairAndClothesChoiceListsItsOptionsAndTheTakenOneIsConfirmed) {
  Open();
  TextScreen questionLine;
  TextScreen screen = NextUntilChoices(&questionLine);
  EXPECT_EQ(Passages(questionLine),
            std::vector<std::string>{"Zoë (thinking): What should I wear on my first day?"});
  EXPECT_TRUE(questionLine.passOn) << "the question is said again with its options";
  EXPECT_EQ(Labels(screen), (std::vector<std::string>{"Casual", "Hipster", "Summer", "Dark"}));
  EXPECT_EQ(Passages(screen),
            std::vector<std::string>{"Zoë (thinking): What should I wear on my first day?"});
  EXPECT_FALSE(screen.next) << "nothing to confirm yet";
  // Kept to compare after an option is tapped: the labels change then, the moment must not.
  const std::string asked = screen.moment;

  // Index 1 is Hipster, which the next reading marks as chosen.
  ASSERT_TRUE(Tap(screen.choices[1].object->Path()));
  Seconds(1);
  screen = Screen();
  EXPECT_EQ(Labels(screen),
            (std::vector<std::string>{"Casual", "Hipster (chosen)", "Summer", "Dark"}));
  ASSERT_TRUE(screen.next);
  EXPECT_EQ(screen.next->label, "OK");
  EXPECT_EQ(screen.moment, asked) << "trying an option on is no new moment: the question stays";

  ASSERT_TRUE(Tap(screen.next->object->Path()));
  Seconds(4);
  EXPECT_EQ(Passages(Screen()),
            std::vector<std::string>{"Zoë (thinking): Glasses, collar, attitude. Nobody needs to "
                                     "know the lenses are fake."});
}

TEST_F(ScreenDescriberTest, ArabicIsReadInLogicalOrderAsTheStoryAndTheLanguageFileHaveIt) {
  Open("_ar");
  const std::string line = GlobalVariables::storyBook()->GetCurrentLine()->textLine;
  ASSERT_FALSE(testing_support::ShapedArabicScript(line)) << "the story file is in logical order";
  const std::vector<std::string> passages = Passages(Screen());
  // Asserted, not just expected, because passages[0] is read next.
  ASSERT_EQ(passages.size(), 1u);
  EXPECT_EQ(passages[0], line);
  EXPECT_TRUE(testing_support::ShapedArabicScript(
      Object("Canvas/Panel/Talk/Actor_Narator_Calendar/HolderTexBox/PositionTexBox/TexBox/Text")
          ->GetComponent<engine::Text>()
          ->GetText()))
      << "while the box shows it shaped";

  // An interface text, alone and as part of a title.
  const auto& texts = world.State().Get<LanguageManager::Values>();
  // One position serves both lists: texts has the form put on screen, readTexts the form to be
  // read.
  const size_t chapter = InterfaceTextPosition("chapter");
  // Were the two forms equal, the loop could not tell whether the describer had turned one into
  // the other.
  ASSERT_NE(texts.texts[chapter], texts.readTexts[chapter]);
  // The second title adds " 3" to the shown text, so the describer has to find the known text
  // inside a longer one and keep the rest.
  for (const std::string& title : {texts.texts[chapter], texts.texts[chapter] + " 3"}) {
    engine::GameObject* shown = world.CreateObject("Title", Object("Canvas"));
    shown->GetTransform().SetSizeDelta({400, 100});
    shown->AddComponent<engine::Text>()->SetText(title);
    Frames(1);
    const std::vector<std::string> read = Passages(Screen());
    const std::string expected = texts.readTexts[chapter] + (title.ends_with(" 3") ? " 3" : "");
    EXPECT_NE(std::find(read.begin(), read.end(), expected), read.end()) << expected;
    // Removed, and a frame run, before the next title is made, so that each pass reads its own.
    world.Destroy(shown);
    Frames(1);
  }
}

}  // namespace
}  // namespace game
