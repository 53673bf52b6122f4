/*
 * Reads the first-start screens, the options and a pop-up through the text mode and compares plain
 * strings. Passages gives the running text and Labels the choices; both read the world anew at
 * each call, so they follow whatever the last tap opened. The language test is one walk: French is
 * chosen, the player named, then the options opened, whose labels must have turned French.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/host/TextScreen.h"
#include "engine/ui/InputField.h"
#include "game/localisation/LanguageManager.h"
#include "game/terminal/ScreenDescriber.h"
#include "tests/game/shell/ShellWorld.h"

// The main menu's language and name screens as the text mode reads them.

namespace game {
namespace {

struct MenuScreens : ::testing::Test, testing::ShellWorld {
  ScreenDescriber describer;

  std::vector<std::string> Passages() {
    engine::TextScreen screen = engine::ReadInterface(world);
    describer.Describe(world, screen);
    std::vector<std::string> texts;
    for (const engine::TextPassage& passage : screen.passages) texts.push_back(passage.text);
    return texts;
  }
  std::vector<std::string> Labels() {
    engine::TextScreen screen = engine::ReadInterface(world);
    describer.Describe(world, screen);
    std::vector<std::string> labels;
    // An empty detail leaves the label alone; otherwise a comma joins the two, so one string
    // comparison covers both.
    for (const engine::TextChoice& choice : screen.choices)
      labels.push_back(choice.label + (choice.detail.empty() ? "" : ", " + choice.detail));
    return labels;
  }
};

TEST_F(MenuScreens, LanguageButtonsReadAsTheirLanguagesAndTheNameFieldAsWhatItIs) {
  EnterFirstStart();
  EXPECT_EQ(Labels(),
            (std::vector<std::string>{"English (chosen)", "Français", "العربية", "فارسی"}));
  ASSERT_TRUE(Tap("Canvas/StartLanguage/Panel/Languages/_fr"));
  Seconds(0.5);
  EXPECT_EQ(Labels(), (std::vector<std::string>{"Name, now Player", "Close", "OK"}));
  // The text is put straight into the field, and no frame is run before the next read.
  Object("Canvas/InsertName/Panel/InputField")->GetComponent<engine::InputField>()->SetText("Ana");
  EXPECT_EQ(Labels(), (std::vector<std::string>{"Name: Ana", "Close", "OK"}));

  ASSERT_TRUE(Tap("Canvas/InsertName/Panel/ButtonOK"));
  Seconds(0.5);
  ASSERT_TRUE(Tap("Canvas/MainMenu/ButtonOptions"));
  Seconds(0.5);
  EXPECT_EQ(Labels(),
            (std::vector<std::string>{"Back", "English", "Français (chosen)", "العربية", "فارسی",
                                      "Son ACTIVÉ", "Changer de prénom", "Noter l'appli"}));
}

TEST_F(MenuScreens, AnArabicMessageBrokenIntoLinesReadsAsTheOneLineOfItsFile) {
  // Stored before the menu is entered, so that the start finds Arabic as the chosen language.
  binding.Store().SetString("choosenLanguage", "_ar");
  EnterMainMenu();
  ShowChapters();
  Entry("2")->GetComponent<engine::Button>()->Press();
  Seconds(0.5);
  // Without a line break in the shown text, the search below would prove nothing about joining
  // lines.
  ASSERT_NE(Text("Canvas/PopUp/Panel/Text").find('\n'), std::string::npos) << "a long message";
  const std::vector<std::string> passages = Passages();
  EXPECT_NE(std::find(passages.begin(), passages.end(),
                      world.State().Get<LanguageManager::Values>().readTexts.at(
                          InterfaceTextPosition("completPrevious"))),
            passages.end())
      << ::testing::PrintToString(passages);
}

}  // namespace
}  // namespace game
