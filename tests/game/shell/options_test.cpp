// The options screen: the sound switch and its pictures, a language button relabelling the
// menu and dropping the story texts read so far, the player's name, and a stored language
// the screen has no button for.
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/media/Picture.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "game/localisation/LanguageManager.h"
#include "game/sound/SoundManager.h"
#include "tests/game/shell/ShellWorld.h"

namespace game {
namespace {

using engine::LogLevel;

// The settings store outlives a scene start within one test, which lets a test enter the main menu
// again and check what was kept.
struct Options : ::testing::Test, testing::ShellWorld {
  // The half second lets the options menu finish opening, since a menu takes input only once it
  // rests open. A failed ASSERT here leaves only this helper, and the calling test runs on.
  void OpenOptions() {
    EnterMainMenu();
    ASSERT_TRUE(Tap("Canvas/MainMenu/ButtonOptions"));
    Seconds(0.5);
  }
  void TapAndSettle(const std::string& path) {
    ASSERT_TRUE(Tap(path)) << path;
    Seconds(0.5);
  }
  // The path must lead to an object with an Image; an Image without a sprite gives "(none)", so a
  // comparison fails with a readable text.
  std::string Picture(const std::string& path) {
    const auto& sprite = Object(path)->GetComponent<engine::Image>()->GetSprite();
    return sprite ? sprite->Name() : "(none)";
  }
  std::string FontOf(const std::string& path) {
    return Object(path)->GetComponent<engine::Text>()->Font();
  }
  engine::SettingsStore& Store() { return binding.Store(); }
};

TEST_F(Options, TheSoundSwitchShowsAndKeepsTheSettingWhileItsLabelWaitsForALanguageChange) {
  OpenOptions();
  EXPECT_EQ(Picture("Canvas/Options/Card/Sound/Switch/Icon"), "IconSoundOn");
  EXPECT_EQ(Text("Canvas/Options/Card/Sound/Label"), "Sound ON");

  TapAndSettle("Canvas/Options/Card/Sound");
  EXPECT_FALSE(SoundManager::soundOn());
  // The default of -1 tells a missing key from a stored 0. The next check shows that the tap also
  // saved the store, so the choice does not wait for a later save.
  EXPECT_EQ(Store().GetInt("SoundOn", -1), 0);
  EXPECT_FALSE(Store().HasUnsavedChanges());
  EXPECT_EQ(Picture("Canvas/Options/Card/Sound/Switch/Icon"), "IconSoundOff");
  EXPECT_EQ(Text("Canvas/Options/Card/Sound/Label"), "Sound ON") << "written on a language change";

  // The label is written now, while the sound is off, so it gets the French text for off. The next
  // tap turns the sound on and changes only the picture.
  TapAndSettle("Canvas/Options/Card/Languages/Buttons/_fr");
  EXPECT_EQ(Text("Canvas/Options/Card/Sound/Label"), "Son COUPÉ");
  TapAndSettle("Canvas/Options/Card/Sound");
  EXPECT_EQ(Store().GetInt("SoundOn", -1), 1);
  EXPECT_EQ(Picture("Canvas/Options/Card/Sound/Switch/Icon"), "IconSoundOn");
  EXPECT_EQ(Text("Canvas/Options/Card/Sound/Label"), "Son COUPÉ");

  // Sound off at the next start: the switch shows it from the first frame.
  TapAndSettle("Canvas/Options/Card/Sound");
  // The tap before took the sound from on to off, so after the new start picture and label agree
  // again.
  ASSERT_TRUE(Start("MainMenu"));
  Seconds(0.5);
  TapAndSettle("Canvas/MainMenu/ButtonOptions");
  EXPECT_EQ(Picture("Canvas/Options/Card/Sound/Switch/Icon"), "IconSoundOff");
  EXPECT_EQ(Text("Canvas/Options/Card/Sound/Label"), "Son COUPÉ");
}

TEST_F(Options, ALanguageButtonRelabelsTheMenuKeepsTheChoiceAndDropsTheStoryTextsRead) {
  OpenOptions();
  // The texts are read first and asserted to be there; otherwise the empty list after the language
  // change would prove nothing.
  Book().ReadCurrentScene();
  ASSERT_FALSE(Book().listChapter[0].listStoryScene[0].listStoryItems.empty());
  EXPECT_EQ(Picture("Canvas/Options/Card/Languages/Current"), "Lang_usa");
  // Cleared so that the language line looked for below can only come from the tap.
  log.Clear();

  TapAndSettle("Canvas/Options/Card/Languages/Buttons/_fr");
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Jezik za namestanje: _fr"));
  EXPECT_EQ(LanguageManager::chosenLanguage(), "_fr");
  EXPECT_EQ(Store().GetString("choosenLanguage"), "_fr");
  EXPECT_EQ(Picture("Canvas/Options/Card/Languages/Current"), "Lang_fr");
  EXPECT_EQ(Text("Canvas/Options/Card/Languages/Label"), "Langues");
  EXPECT_EQ(Text("Canvas/Options/Card/Rate/Label"), "Noter l'appli");
  EXPECT_TRUE(Book().listChapter[0].listStoryScene[0].listStoryItems.empty())
      << "read again in the new language";

  // Every screen of the menu follows: the chapter row, the name screen's title.
  TapAndSettle("Canvas/Options/ButtonBack");
  TapAndSettle("Canvas/MainMenu/ButtonPlay");
  EXPECT_EQ(TextOf(Entry("1"), "Chapter/Text"), "Chapitre 1");
  EXPECT_EQ(Text("Canvas/InsertName/Panel/Title"), "Ton prénom\u00a0:");
}

TEST_F(Options, FontsGoToTheFallbackForArabicAndBackToTheDesignForEnglish) {
  OpenOptions();
  // Two of the labels lie on screens that are not open, so the font change has to reach hidden
  // objects too.
  const char* const labels[] = {"Canvas/Options/Card/Languages/Label",
                                "Canvas/Options/Card/Sound/Label", "Canvas/InsertName/Panel/Title",
                                "Canvas/StartLanguage/Panel/Title"};
  for (const char* label : labels) EXPECT_EQ(FontOf(label), "Fonts/DejaVuSans-Bold") << label;
  TapAndSettle("Canvas/Options/Card/Languages/Buttons/_ar");
  for (const char* label : labels) EXPECT_EQ(FontOf(label), "Fonts/DejaVuSans") << label;
  // Compared with the language table's own entry, so this checks that the label follows the table,
  // not how the Arabic text reads.
  EXPECT_EQ(Text("Canvas/Options/Card/Languages/Label"), LanguageManager::languages());
  TapAndSettle("Canvas/Options/Card/Languages/Buttons/_usa");
  for (const char* label : labels) EXPECT_EQ(FontOf(label), "Fonts/DejaVuSans-Bold") << label;
  EXPECT_EQ(Text("Canvas/Options/Card/Languages/Label"), "Languages");
}

TEST_F(Options, TheNameScreenKeepsATypedNameWithoutItsBlanksAndRefusesAnEmptyOne) {
  OpenOptions();
  const std::string field = "Canvas/InsertName/Panel/InputField";
  struct Name {
    const char* typed;
    const char* kept;
    bool refused;
  };
  // The rows run in order in one world and build on each other: the two refused rows expect "Ana
  // Marija" because the first row stored it.
  const Name names[] = {
      {"  Ana Marija ", "Ana Marija", false},
      {"", "Ana Marija", true},  // OK without typing keeps the name
      {"   ", "Ana Marija", true},
      {"Zoë", "Zoë", false},
  };
  for (const auto& [typed, kept, refused] : names) {
    SCOPED_TRACE(std::string("typed \"") + typed + "\"");
    TapAndSettle("Canvas/Options/Card/SetName");
    ASSERT_TRUE(Open("Canvas/InsertName"));
    auto* input = Object(field)->GetComponent<engine::InputField>();
    EXPECT_EQ(input->GetText(), "") << "the field starts empty";
    // The current name appears as the placeholder only, so pressing OK on an untouched field
    // submits an empty text, which is refused and leaves the name as it was.
    EXPECT_EQ(Text(field + "/Placeholder"), GlobalVariables::strMyName());
    input->SetText(typed);
    // Cleared in each round, so an error line from an earlier row cannot count for this one.
    log.Clear();
    TapAndSettle("Canvas/InsertName/Panel/ButtonOK");
    // Accepted or refused, OK closes the screen and hands the back key to the options again.
    EXPECT_FALSE(Shown("Canvas/InsertName"));
    EXPECT_EQ(BackKeyState(), "options");
    EXPECT_EQ(GlobalVariables::strMyName(), kept);
    EXPECT_EQ(Store().GetString("myname"), kept);
    EXPECT_EQ(log.Contains(LogLevel::Error, "Invalid Format - prazan string"), refused);
  }
}

TEST_F(Options, AStoredLanguageWithoutAButtonIsSaidAndTheScreenStillWorks) {
  // Stored before the menu is entered, because the warning is expected from the screen's own setup
  // and not from a tap.
  binding.Store().SetString("choosenLanguage", "_de");
  OpenOptions();
  EXPECT_TRUE(log.Contains(LogLevel::Warning,
                           "AplicationOptionController on Canvas/Options: no language button _de "
                           "under Canvas/Options/Card/Languages/Buttons"));
  EXPECT_EQ(Store().GetString("choosenLanguage"), "_de") << "the setting stays";
  // Choosing a language that has a button replaces the stored one, and the picture follows. The
  // whole run may log warnings but no error.
  TapAndSettle("Canvas/Options/Card/Languages/Buttons/_fr");
  EXPECT_EQ(Store().GetString("choosenLanguage"), "_fr");
  EXPECT_EQ(Picture("Canvas/Options/Card/Languages/Current"), "Lang_fr");
  EXPECT_TRUE(log.Errors().empty()) << ErrorsText();
}

}  // namespace
}  // namespace game
