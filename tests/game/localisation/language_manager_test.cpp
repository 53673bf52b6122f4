// The language manager of a scene: the language it applies as scenes load, a change of
// language reaching every panel of its list in order, the font each text widget takes, and
// finding the manager of the loaded scenes.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Text.h"
#include "game/localisation/ArabicShaper.h"
#include "game/localisation/LanguageManager.h"
#include "game/localisation/TextSturuktua.h"
#include "game/state/GlobalVariables.h"
#include "tests/support/GameWorld.h"
#include "tests/support/TempFolder.h"

namespace game {
namespace {

using engine::LogLevel;
using testing_support::GameWorld;

// A language-aware panel as the later panels will be: on its first relabelling it remembers
// its text widgets with their design fonts, then it sets their fonts and writes its text.
class PanelProbe : public engine::Component {
 public:
  static inline std::vector<std::string>* journal = nullptr;
  std::vector<TextSturuktua> listTextStructura;
  bool listMade = false;

  void OnLanguageChange() {
    if (!listMade) {
      for (engine::Text* text : GetGameObject().GetComponentsInChildren<engine::Text>(true))
        listTextStructura.emplace_back(text);
      listMade = true;
    }
    for (const TextSturuktua& entry : listTextStructura) entry.SetFont();
    if (auto* title = GetGameObject().GetComponent<engine::Text>())
      title->SetText(LanguageManager::chapter());
    if (journal != nullptr)
      journal->push_back(GetGameObject().Name() + " " + LanguageManager::chosenLanguage() + " " +
                         LanguageManager::chapter());
  }
};

class BrokenPanel : public engine::Component {
 public:
  void OnLanguageChange() { throw std::runtime_error("no texts today"); }
};

// A scene with a language manager from the prefab and three panels, the middle one an object
// that is no panel. Panels are listed out of tree order: the list decides the order.
constexpr const char* kMenuScene = R"(<scene>
  <prefab path="Prefabs/LanguageManager">
    <override path="">
      <component class="LanguageManager">
        <arrAllMeniWithLanguage path="Canvas/Options"/>
        <arrAllMeniWithLanguage path="Canvas/Picture"/>
        <arrAllMeniWithLanguage path="Canvas/Broken"/>
        <arrAllMeniWithLanguage path="Canvas/EndPanel"/>
      </component>
    </override>
  </prefab>
  <object name="Canvas">
    <component class="Canvas"/>
    <object name="EndPanel">
      <component class="Text" font="Fonts/DejaVuSans-Bold"/>
      <component class="PanelProbe"/>
    </object>
    <object name="Picture"><component class="Image"/></object>
    <object name="Broken"><component class="BrokenPanel"/></object>
    <object name="Options" active="false">
      <component class="Text"/>
      <component class="PanelProbe"/>
      <object name="Sound"><component class="Text" font="Fonts/DejaVuSans-Bold"/></object>
    </object>
  </object>
</scene>
)";

class LanguageManagerTest : public ::testing::Test {
 protected:
  LanguageManagerTest() {
    folder.Write("Scenes/BuildList.txt", "Loading\nMainMenu\nEndMenu\n");
    folder.Write("Scenes/Loading.scene", kMenuScene);
    folder.Write("Scenes/MainMenu.scene", kMenuScene);
    folder.Write("Scenes/Gallery.scene", kMenuScene);
    folder.Write("XML/Language/Language_ko.xml", KoreanFile());
    engine::ComponentRegistry& registry = game.world.Registry();
    registry.Register<PanelProbe>("PanelProbe", [](engine::ClassBuilder<PanelProbe>& c) {
      c.Op("OnLanguageChange", &PanelProbe::OnLanguageChange);
    });
    registry.Register<BrokenPanel>("BrokenPanel", [](engine::ClassBuilder<BrokenPanel>& c) {
      c.Op("OnLanguageChange", &BrokenPanel::OnLanguageChange);
    });
    PanelProbe::journal = &journal;
  }
  ~LanguageManagerTest() override { PanelProbe::journal = nullptr; }

  static std::string KoreanFile() {
    std::string xml = "<texts>";
    for (std::size_t k = 0; k < kInterfaceTextCount; ++k)
      xml += k == InterfaceTextPosition("chapter") ? "<e>장</e>" : "<e>한국어</e>";
    return xml + "</texts>";
  }

  void StoreLanguage(const std::string& code) {
    game.binding.Store().SetString("choosenLanguage", code);
    game.binding.Store().Save();
  }
  std::string Stored() { return game.binding.Store().GetString("choosenLanguage", "(none)"); }
  LanguageManager& Manager() {
    LanguageManager* manager = LanguageManager::Instance(game.world);
    if (manager == nullptr) throw std::logic_error("no language manager");
    return *manager;
  }
  std::string FontOf(const std::string& path) {
    return game.Object(path)->GetComponent<engine::Text>()->Font();
  }

  testing_support::TempFolder folder;
  GameWorld game{{folder.Path()}};
  std::vector<std::string> journal;
};

TEST_F(LanguageManagerTest, TheLoadingSceneReadsTheStoredLanguageAndRelabelsNothing) {
  StoreLanguage("_fr");
  ASSERT_TRUE(game.Start("Loading"));
  EXPECT_EQ(LanguageManager::chosenLanguage(), "_fr");
  EXPECT_EQ(LanguageManager::chapter(), "Chapitre");
  game.Frames(2);  // its start step leaves the loading scene alone
  EXPECT_TRUE(journal.empty()) << ::testing::PrintToString(journal);
  EXPECT_EQ(Stored(), "_fr");
}

TEST_F(LanguageManagerTest, OnTheFirstStartTheLoadingSceneFindsNoLanguageAndKeepsEnglish) {
  ASSERT_TRUE(game.Start("Loading"));
  EXPECT_EQ(LanguageManager::chosenLanguage(), "");
  EXPECT_EQ(LanguageManager::chapter(), "Chapter");
  EXPECT_EQ(Stored(), "(none)");
  EXPECT_TRUE(game.log.Errors().empty()) << game.ErrorsText();
}

TEST_F(LanguageManagerTest, TheMainMenuAndLaterScenesApplyThePlayersLanguageBeforeTheirFirstFrame) {
  GlobalVariables::strMyLanguage() = "_fr";  // as the hub restores it
  ASSERT_TRUE(game.Start("MainMenu"));
  // The main menu's own load applies it at once...
  const std::vector<std::string> once{"Options _fr Chapitre", "EndPanel _fr Chapitre"};
  EXPECT_EQ(journal, once);
  EXPECT_EQ(Stored(), "_fr");
  // ...and the start step once more, to the same effect.
  game.Frames(1);
  EXPECT_EQ(journal.size(), 4u);
  EXPECT_EQ(game.Object("Canvas/EndPanel")->GetComponent<engine::Text>()->GetText(), "Chapitre");

  // A scene without a build number applies it in its start step only.
  journal.clear();
  game.world.Scenes().LoadScene("Gallery");
  game.Frames(2);
  EXPECT_EQ(journal, once);
}

TEST_F(LanguageManagerTest, AChangeReachesEveryPanelInListOrderWithTheNewTexts) {
  GlobalVariables::strMyLanguage() = "_usa";
  ASSERT_TRUE(game.Start("Gallery"));
  game.Frames(1);
  journal.clear();
  game.log.Clear();

  Manager().SetChangeLanguageSceneMenu("_ar");
  const std::string arabicChapter = ArabicShaper::Shape("الفصل");
  EXPECT_EQ(journal, (std::vector<std::string>{"Options _ar " + arabicChapter,
                                               "EndPanel _ar " + arabicChapter}));
  EXPECT_EQ(Stored(), "_ar");
  EXPECT_EQ(GlobalVariables::strMyLanguage(), "_ar");
  // The panel that failed is named; the picture that is no panel is passed over.
  ASSERT_EQ(game.log.Errors().size(), 1u) << game.ErrorsText();
  EXPECT_NE(game.log.Errors()[0].find("OnLanguageChange of BrokenPanel on Canvas/Broken"),
            std::string::npos)
      << game.ErrorsText();

  // The same code again reads the file and relabels once more, to the same result.
  Manager().SetChangeLanguageSceneMenu("_ar");
  EXPECT_EQ(journal.size(), 4u);
  EXPECT_EQ(journal[2], journal[0]);
  EXPECT_EQ(LanguageManager::chapter(), arabicChapter);
}

TEST_F(LanguageManagerTest, WidgetsTakeTheLanguagesFontAndGetTheirDesignFontBack) {
  GlobalVariables::strMyLanguage() = "_fr";
  ASSERT_TRUE(game.Start("Gallery"));
  game.Frames(1);  // the list of each panel is made with the fonts of the scene
  struct Step {
    const char* code;
    const char* endPanel;  // designed in the bold font
    const char* options;   // designed in the default font
  };
  const Step steps[] = {
      {"_ar", "Fonts/DejaVuSans", "Fonts/DejaVuSans"},
      {"_usa", "Fonts/DejaVuSans-Bold", ""},
      {"_ko", "Fonts/NanumGothic", "Fonts/NanumGothic"},
      {"_ru", "Fonts/DejaVuSans", "Fonts/DejaVuSans"},
      {"_fr", "Fonts/DejaVuSans-Bold", ""},
  };
  for (const Step& step : steps) {
    Manager().SetChangeLanguageSceneMenu(step.code);
    EXPECT_EQ(FontOf("Canvas/EndPanel"), step.endPanel) << step.code;
    EXPECT_EQ(FontOf("Canvas/Options"), step.options) << step.code;
    EXPECT_EQ(FontOf("Canvas/Options/Sound"), step.endPanel) << step.code;
  }
}

TEST_F(LanguageManagerTest, ACodeTheGameDoesNotOfferIsNotStoredYetItsTextsAndFontAreUsed) {
  GlobalVariables::strMyLanguage() = "_fr";
  ASSERT_TRUE(game.Start("Gallery"));
  game.Frames(1);
  Manager().SetChangeLanguageSceneMenu("_ko");
  EXPECT_TRUE(game.log.Contains(LogLevel::Error, "Jezik --_ko-- ne postoji u listi jezika!!!"));
  EXPECT_EQ(Stored(), "_fr");
  EXPECT_EQ(GlobalVariables::strMyLanguage(), "_fr");
  EXPECT_EQ(LanguageManager::chosenLanguage(), "_ko");
  EXPECT_EQ(LanguageManager::chapter(), "장");
  EXPECT_EQ(journal.back(), "EndPanel _ko 장");
  EXPECT_EQ(FontOf("Canvas/EndPanel"), "Fonts/NanumGothic");
}

TEST(LanguageManagerFonts, AreChosenByTextContainmentOfTheCode) {
  testing_support::GameStateBinding binding;
  engine::GameObject* object = binding.World().CreateObject("LanguageManager");
  auto* manager = object->AddComponent<LanguageManager>();
  manager->fallBackFont = "Fallback";
  manager->koreanFont = "Korean";
  const std::pair<const char*, const char*> cases[] = {
      {"_ar", "Fallback"}, {"_ir", "Fallback"}, {"_ru", "Fallback"},  {"_el", "Fallback"},
      {"_pl", "Fallback"}, {"_tr", "Fallback"}, {"_srb", "Fallback"}, {"_ko", "Korean"},
      {"_usa", "Own"},     {"_fr", "Own"},      {"_de", "Own"},       {"_eng", "Own"},
      {"", "Fallback"},  // an empty code is a piece of every text
  };
  for (const auto& [code, font] : cases) {
    LanguageManager::chosenLanguage() = code;
    EXPECT_EQ(manager->GetFont("Own"), font) << "code \"" << code << "\"";
  }
}

TEST(LanguageManagerFonts, WithoutAManagerAWidgetKeepsItsFont) {
  engine::LogCapture log;
  testing_support::GameStateBinding binding;
  auto* text = binding.World().CreateObject("Title")->AddComponent<engine::Text>();
  text->SetFont("Fonts/DejaVuSans-Bold");
  const TextSturuktua entry(text);
  LanguageManager::chosenLanguage() = "_ar";
  entry.SetFont();
  EXPECT_EQ(text->Font(), "Fonts/DejaVuSans-Bold");
  EXPECT_TRUE(
      log.Contains(LogLevel::Warning,
                   "No LanguageManager in the loaded scenes to choose the font of Text on Title"));
}

TEST_F(LanguageManagerTest, TheInstanceIsTheManagerOfTheLoadedScene) {
  EXPECT_EQ(LanguageManager::Instance(game.world), nullptr);
  GlobalVariables::strMyLanguage() = "_usa";
  ASSERT_TRUE(game.Start("Gallery"));
  LanguageManager* first = LanguageManager::Instance(game.world);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetGameObject().Name(), "LanguageManager");
  EXPECT_EQ(first->fallBackFont, "Fonts/DejaVuSans");
  EXPECT_EQ(first->koreanFont, "Fonts/NanumGothic");
  EXPECT_EQ(first->arrAllMeniWithLanguage.size(), 4u);
  EXPECT_EQ(LanguageManager::Instance(game.world), first);

  // The next scene's manager once the first is gone with its scene.
  const engine::Ref<LanguageManager> firstRef = first->GetRef<LanguageManager>();
  game.world.Scenes().LoadScene("MainMenu");
  game.Frames(1);
  EXPECT_TRUE(firstRef.Empty());
  LanguageManager* second = LanguageManager::Instance(game.world);
  ASSERT_NE(second, nullptr);

  game.world.Destroy(&second->GetGameObject());
  EXPECT_EQ(LanguageManager::Instance(game.world), nullptr);  // leaving counts as gone
}

TEST_F(LanguageManagerTest, ASceneFileWithMistakesNamesThem) {
  folder.Write("Scenes/Mistakes.scene", R"(<scene>
  <object name="LanguageManager">
    <component class="LanguageManager" fallBackFont="Fonts/NoSuchFont" koreanFnt="Fonts/NanumGothic">
      <arrAllMeniWithLanguage path="Canvas/Nowhere"/>
      <arrAllMeniWithLanguage/>
      <arrAllMeniWithLanguage path="Canvas"/>
    </component>
  </object>
  <object name="Canvas"><component class="Canvas"/></object>
</scene>
)");
  GlobalVariables::strMyLanguage() = "_fr";
  ASSERT_TRUE(game.Start("Mistakes"));
  game.Frames(1);
  const std::vector<std::string> warnings = game.log.Texts(LogLevel::Warning);
  const std::string all = ::testing::PrintToString(warnings);
  for (const char* expected :
       {"Scenes/Mistakes:3: LanguageManager: unknown setting 'koreanFnt'",
        "Scenes/Mistakes:5: LanguageManager: a panel of arrAllMeniWithLanguage names no path",
        "Scenes/Mistakes:4: LanguageManager: no object Canvas/Nowhere to relabel",
        "Scenes/Mistakes:6: LanguageManager: Canvas has no language panel (nothing on it answers "
        "OnLanguageChange); it is passed over",
        "LanguageManager on LanguageManager: font Fonts/NoSuchFont not found"}) {
    EXPECT_NE(std::find(warnings.begin(), warnings.end(), expected), warnings.end())
        << expected << "\nin " << all;
  }
  // The language still applies.
  EXPECT_EQ(LanguageManager::chapter(), "Chapitre");
}

}  // namespace
}  // namespace game
