// The language-aware panels: what each writes when the language changes, the widget list made
// on the first relabelling with the fonts of the design, and panels with nothing to write.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/ui/Text.h"
#include "game/localisation/ArabicShaper.h"
#include "game/localisation/LanguageManager.h"
#include "game/localisation/LanguagePanels.h"
#include "game/sound/SoundManager.h"
#include "game/state/GlobalVariables.h"
#include "tests/support/GameWorld.h"
#include "tests/support/TempFolder.h"

namespace game {
namespace {

using engine::LogLevel;

// A scene with one panel of each kind. The options panel's widgets have different design
// fonts; the name panel names a widget that is not there; the share button has a text of its
// own. The panels are hidden, as screens are until they are first shown.
constexpr const char* kPanels = R"(<scene>
  <prefab path="Prefabs/LanguageManager">
    <override path="">
      <component class="LanguageManager">
        <arrAllMeniWithLanguage path="Canvas/Options"/>
        <arrAllMeniWithLanguage path="Canvas/Start"/>
        <arrAllMeniWithLanguage path="Canvas/Name"/>
        <arrAllMeniWithLanguage path="Canvas/End"/>
        <arrAllMeniWithLanguage path="Canvas/Share"/>
        <arrAllMeniWithLanguage path="Canvas/Alert"/>
        <arrAllMeniWithLanguage path="Canvas/Template"/>
      </component>
    </override>
  </prefab>
  <object name="Canvas">
    <component class="Canvas"/>
    <object name="Options" active="false">
      <component class="Language_Options" languages="./Languages" rate="./Rate" setName="./SetName"
                 sound="./Sound"/>
      <object name="Languages"><component class="Text" font="Fonts/DejaVuSans-Bold"/></object>
      <object name="Rate"><component class="Text"/></object>
      <object name="SetName"><component class="Text" font="Fonts/DejaVuSans-Bold"/></object>
      <object name="Sound"><component class="Text" font="Fonts/DejaVuSans-Bold"/></object>
    </object>
    <object name="Start" active="false">
      <component class="Language_StartLanguage" chooseLanguage="./Title"/>
      <object name="Title"><component class="Text" font="Fonts/DejaVuSans-Bold"/></object>
    </object>
    <object name="Name">
      <component class="Language_InsertName" insertName="./Nowhere"/>
    </object>
    <object name="End">
      <component class="Language_EndMenu" end="./Title" moreGames="./More" watchVideo="./Video"/>
      <object name="Title"><component class="Text"/></object>
      <object name="More"><component class="Text"/></object>
      <object name="Video"><component class="Text"/></object>
    </object>
    <object name="Share">
      <component class="Language_PopUpShare" btnShare="./Button"/>
      <object name="Button"><component class="Text" text="Share" font="Fonts/DejaVuSans-Bold"/></object>
    </object>
    <object name="Alert"><component class="Language_PopUpAlert"/></object>
    <object name="Template"><component class="Language_PopUpTemplate"/></object>
  </object>
</scene>
)";

// Fixture for the panel tests: it writes the scene above to a temporary folder and runs it in a
// game world. Start alone leaves the panels unlabelled; it takes one more frame for the manager's
// start step to relabel them, so tests that look at the state in between call Start and Frames
// themselves instead of Open.
class LanguagePanels : public ::testing::Test {
 protected:
  // The body runs once folder and game exist. Both the scene file and the player's language have
  // to be in place before a test calls Start, because the start step applies whatever language is
  // set by then.
  LanguagePanels() {
    folder.Write("Scenes/Panels.scene", kPanels);
    GlobalVariables::strMyLanguage() = "_usa";
  }

  // A failed ASSERT_TRUE returns from Open only, so the calling test would still run on.
  void Open() {
    ASSERT_TRUE(game.Start("Panels"));
    game.Frames(1);  // the start step labels every panel once
  }
  // Call it only while a scene with a manager is loaded: the pointer from Instance is not checked.
  LanguageManager& Manager() { return *LanguageManager::Instance(game.world); }
  // The path must name an existing object that carries a Text. Objects under hidden panels are
  // found too, which the checks on Options and Start rely on.
  engine::Text& TextAt(const std::string& path) {
    return *game.Object(path)->GetComponent<engine::Text>();
  }
  template <class Panel>
  Panel& PanelAt(const std::string& path) {
    return *game.Object(path)->GetComponent<Panel>();
  }

  // Declared before game, which takes its path when constructed; members are destroyed in reverse,
  // so the folder outlives the world that reads from it.
  testing_support::TempFolder folder;
  testing_support::GameWorld game{{folder.Path()}};
};

// Options and Start are inactive in the scene, the others active, so the same checks cover hidden
// and shown panels. Start is called directly here because the first check needs the moment before
// any relabelling.
TEST_F(LanguagePanels, EachPanelWritesItsTextsOnEveryChangeHiddenOrShown) {
  ASSERT_TRUE(game.Start("Panels"));
  EXPECT_FALSE(PanelAt<Language_Options>("Canvas/Options").ListTextStructura())
      << "no list before the first relabelling";
  game.Frames(1);
  EXPECT_EQ(TextAt("Canvas/Options/Languages").GetText(), "Languages");
  EXPECT_EQ(TextAt("Canvas/Options/Rate").GetText(), "Rate App");
  EXPECT_EQ(TextAt("Canvas/Options/SetName").GetText(), "Set name");
  EXPECT_EQ(TextAt("Canvas/Options/Sound").GetText(), "Sound ON");
  EXPECT_EQ(TextAt("Canvas/Start/Title").GetText(), "Choose story language:");
  EXPECT_EQ(TextAt("Canvas/End/Title").GetText(), "THE END");
  EXPECT_EQ(TextAt("Canvas/End/More").GetText(), "MORE GAMES");
  EXPECT_EQ(TextAt("Canvas/End/Video").GetText(), "WATCH VIDEO");
  // This text comes from the scene file, not from the language texts.
  EXPECT_EQ(TextAt("Canvas/Share/Button").GetText(), "Share");

  Manager().SetChangeLanguageSceneMenu("_fr");
  EXPECT_EQ(TextAt("Canvas/Options/Languages").GetText(), "Langues");
  EXPECT_EQ(TextAt("Canvas/Options/SetName").GetText(), "Changer de prénom");
  EXPECT_EQ(TextAt("Canvas/Start/Title").GetText(), "Choisis la langue de l'histoire\u00a0:");
  EXPECT_EQ(TextAt("Canvas/End/Title").GetText(), "FIN");
  EXPECT_EQ(TextAt("Canvas/End/Video").GetText(), "VOIR UNE VIDÉO");
  EXPECT_EQ(TextAt("Canvas/Share/Button").GetText(), "Share") << "the share button keeps its text";

  Manager().SetChangeLanguageSceneMenu("_ar");
  // The first check ties the widget to the manager's text, the second ties that text to the shaped
  // form of the word; together they show that the widget gets letters already joined and in
  // display order.
  EXPECT_EQ(TextAt("Canvas/Options/Languages").GetText(), LanguageManager::languages());
  EXPECT_EQ(LanguageManager::languages(), ArabicShaper::Shape("اللغات"));
}

TEST_F(LanguagePanels, TheListIsMadeOnceWithTheDesignFontsWhichComeBackAfterAnotherScript) {
  Open();
  const auto& list = PanelAt<Language_Options>("Canvas/Options").ListTextStructura();
  ASSERT_TRUE(list);
  ASSERT_EQ(list->size(), 4u);
  // Entries follow the order Languages, Rate, SetName, Sound, so index 1 below is Rate, the one
  // widget without a font in the scene.
  EXPECT_EQ((*list)[0].textGUI.Get(), &TextAt("Canvas/Options/Languages"));
  EXPECT_EQ((*list)[3].textGUI.Get(), &TextAt("Canvas/Options/Sound"));
  EXPECT_EQ((*list)[1].fontStart, "") << "the default font is a design font too";

  struct Step {
    const char* code;
    const char* bold;   // widgets designed in the bold font
    const char* plain;  // the one designed in the default font
  };
  // Each change to another script is followed by a return to a Latin one. Had the list taken the
  // current font instead of the design font, "_usa" after "_ar" would leave Fonts/DejaVuSans on
  // both widgets rather than the bold font and the empty default.
  const Step steps[] = {
      {"_ar", "Fonts/DejaVuSans", "Fonts/DejaVuSans"},
      {"_usa", "Fonts/DejaVuSans-Bold", ""},
      {"_ko", "Fonts/NanumGothic", "Fonts/NanumGothic"},
      {"_fr", "Fonts/DejaVuSans-Bold", ""},
  };
  for (const Step& step : steps) {
    Manager().SetChangeLanguageSceneMenu(step.code);
    EXPECT_EQ(TextAt("Canvas/Options/Languages").Font(), step.bold) << step.code;
    EXPECT_EQ(TextAt("Canvas/Options/Rate").Font(), step.plain) << step.code;
    EXPECT_EQ(TextAt("Canvas/Start/Title").Font(), step.bold) << step.code;
    // The share button's text stays the same, yet its font follows the language.
    EXPECT_EQ(TextAt("Canvas/Share/Button").Font(), step.bold) << step.code;
  }
  EXPECT_EQ(list->size(), 4u) << "made on the first relabelling and kept";
}

TEST_F(LanguagePanels, TheSoundLabelSaysWhatTheSoundWasAtTheLastChangeOfLanguage) {
  Open();
  // Changing the value alone does not touch the label; it is read when the panel is relabelled.
  game.binding.World().State().Get<SoundManager::Values>().soundOn = false;
  EXPECT_EQ(TextAt("Canvas/Options/Sound").GetText(), "Sound ON");
  // Choosing the language already in use still relabels, which is what brings in "Sound OFF".
  Manager().SetChangeLanguageSceneMenu("_usa");
  EXPECT_EQ(TextAt("Canvas/Options/Sound").GetText(), "Sound OFF");
  game.binding.World().State().Get<SoundManager::Values>().soundOn = true;
  // Frames passing do not refresh the label either: it keeps "Sound OFF" although the sound is on
  // again, until the next change of language.
  game.Frames(2);
  EXPECT_EQ(TextAt("Canvas/Options/Sound").GetText(), "Sound OFF");
  Manager().SetChangeLanguageSceneMenu("_fr");
  EXPECT_EQ(TextAt("Canvas/Options/Sound").GetText(), "Son ACTIVÉ");
}

TEST_F(LanguagePanels, PanelsWithNothingToWriteOrAWidgetMissingRelabelTheRest) {
  ASSERT_TRUE(game.Start("Panels"));
  // Cleared between Start and the first frame, so that messages of the scene load drop out while
  // those of the first relabelling, checked below, are kept.
  game.log.Clear();
  game.Frames(1);
  // The end menu's list says so as it is made, once.
  Manager().SetChangeLanguageSceneMenu("_fr");
  std::vector<std::string> infos = game.log.Texts(LogLevel::Info);
  // Two relabellings have run by now, the start step and "_fr", so a list made anew each time
  // would give 2.
  EXPECT_EQ(std::count(infos.begin(), infos.end(), "Awake"), 1);

  // Alert and Template name no widgets and Name points to an object that does not exist. Their
  // lists must still be made, and be empty, which differs from having no list before the first
  // relabelling.
  for (const char* empty : {"Canvas/Alert", "Canvas/Template", "Canvas/Name"}) {
    // Asking for the base class lets one loop handle three panel types.
    const auto& list = game.Object(empty)->GetComponent<LanguageBase>()->ListTextStructura();
    ASSERT_TRUE(list) << empty;
    EXPECT_TRUE(list->empty()) << empty;
  }
  // A widget that cannot be found is reported as a warning, not as an error.
  EXPECT_TRUE(game.log.Errors().empty()) << game.ErrorsText();
  EXPECT_TRUE(game.log.Contains(LogLevel::Warning,
                                "Language_InsertName on Canvas/Name: insertName: no object "
                                "./Nowhere"));
  // End comes after Name in the manager's list, so its French text shows that the missing widget
  // did not stop the panels behind it.
  EXPECT_EQ(TextAt("Canvas/End/More").GetText(), "PLUS DE JEUX");
}

}  // namespace
}  // namespace game
