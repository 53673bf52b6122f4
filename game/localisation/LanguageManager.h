#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/localisation/InterfaceTexts.h"

namespace engine {
class World;
struct SceneInfo;
}  // namespace engine

namespace game {

// Owns the interface texts and the chosen language: the texts start in English, a language
// file replaces them by position, and Arabic and Farsi texts are shaped once they are read.
// The texts belong to the world and outlive scenes; each scene that shows interface texts
// carries its own manager with the fonts for the languages its design font cannot show and
// the list of its language-aware panels, which it tells to relabel after every change.
//
// Scene settings (Prefabs/LanguageManager sets the fonts):
//   <component class="LanguageManager" fallBackFont="Fonts/DejaVuSans"
//              koreanFont="Fonts/NanumGothic">
//     <arrAllMeniWithLanguage path="Canvas/Options"/> ...
//   </component>
// A panel is any object with a component that answers the named call "OnLanguageChange".
class LanguageManager : public engine::Component {
 public:
  // The message a language-aware panel answers to relabel itself.
  static constexpr const char* kRelabel = "OnLanguageChange";

  using Texts = std::array<std::string, kInterfaceTextCount>;

  // The values of one world (see engine::WorldState).
  struct Values {
    std::string chosenLanguage = "_eng";  // "_usa", "_ar", ...; "_eng" until one is loaded
    std::string badLanguages = "_srb_ru_zh_jp_el_ar_pl_tr_ir";  // codes that take the fallback font
    std::string badLanguages2 = "_ko";                          // codes that take the Korean font
    Texts texts = EnglishTexts();                               // by position in the language files
    // The same as read from the file, before shaping: logical order, as a screen reader or a
    // terminal wants them.
    Texts readTexts = EnglishTexts();
    engine::Ref<LanguageManager> instance;
  };
  static Values& Current();

  static std::string& chosenLanguage() { return Current().chosenLanguage; }
  static std::string& badLanguages() { return Current().badLanguages; }
  static std::string& badLanguages2() { return Current().badLanguages2; }

  // The interface texts, each under its name in the table of interface texts.
  static std::string& soundOn() { return Text(InterfaceTextPosition("soundOn")); }
  static std::string& soundOff() { return Text(InterfaceTextPosition("soundOff")); }
  static std::string& languages() { return Text(InterfaceTextPosition("languages")); }
  static std::string& rate() { return Text(InterfaceTextPosition("rate")); }
  static std::string& setName() { return Text(InterfaceTextPosition("setName")); }
  static std::string& chooseLanguage() { return Text(InterfaceTextPosition("chooseLanguage")); }
  static std::string& insertName() { return Text(InterfaceTextPosition("insertName")); }
  static std::string& end() { return Text(InterfaceTextPosition("end")); }
  static std::string& moreGames() { return Text(InterfaceTextPosition("moreGames")); }
  static std::string& watchVideo() { return Text(InterfaceTextPosition("watchVideo")); }
  static std::string& chapter() { return Text(InterfaceTextPosition("chapter")); }
  static std::string& toBeContinue() { return Text(InterfaceTextPosition("toBeContinue")); }
  static std::string& chapterUnlocked() { return Text(InterfaceTextPosition("chapterUnlocked")); }
  static std::string& updatePopUp() { return Text(InterfaceTextPosition("updatePopUp")); }
  static std::string& completPrevious() { return Text(InterfaceTextPosition("completPrevious")); }
  static std::string& adsQuestion() { return Text(InterfaceTextPosition("adsQuestion")); }
  static std::string& yesContinue() { return Text(InterfaceTextPosition("yesContinue")); }
  static std::string& noExit() { return Text(InterfaceTextPosition("noExit")); }
  static std::string& noInternet() { return Text(InterfaceTextPosition("noInternet")); }
  static std::string& exit() { return Text(InterfaceTextPosition("exit")); }
  static std::string& startAdLine1() { return Text(InterfaceTextPosition("startAdLine1")); }
  static std::string& startAdLine2() { return Text(InterfaceTextPosition("startAdLine2")); }
  static std::string& startAdChoice1() { return Text(InterfaceTextPosition("startAdChoice1")); }
  static std::string& startAdChoice2() { return Text(InterfaceTextPosition("startAdChoice2")); }
  // The titles of the promoted games; the default one is also the promotion pop-up's message.
  static std::string& promotionLighthouse() {
    return Text(InterfaceTextPosition("promotionLighthouse"));
  }
  static std::string& promotionDefault() { return Text(InterfaceTextPosition("promotionDefault")); }
  static std::string& promotionSummerCamp() {
    return Text(InterfaceTextPosition("promotionSummerCamp"));
  }
  static std::string& promotionRoyal() { return Text(InterfaceTextPosition("promotionRoyal")); }
  static std::string& promotionHotel() { return Text(InterfaceTextPosition("promotionHotel")); }
  static std::string& promotionParis() { return Text(InterfaceTextPosition("promotionParis")); }
  static std::string& promotionAcademy() { return Text(InterfaceTextPosition("promotionAcademy")); }

  // The text at a position of the language files (kInterfaceTexts[position] describes it).
  static std::string& Text(std::size_t position) { return Current().texts.at(position); }

  // Loads the texts of chosenLanguage from its language file, entry k into position k. No file,
  // or one that does not read, leaves every text as it was; a short one replaces the texts it
  // has and logs "Error XML parssing....". A complete "_ar" or "_ir" file is shaped for display.
  static void RefreshTexts();
  static void RefreshTexts(engine::World& world);

  // The manager of the loaded scenes: the one found last time while it lives, else the first
  // one in the tree. Null when no loaded scene carries one.
  static LanguageManager* Instance();
  static LanguageManager* Instance(engine::World& world);

  // Makes code the player's language (stored when the game offers it, refused with an error
  // line when not, but used for the texts either way), loads its texts and tells every panel
  // of the list to relabel, in list order.
  void SetChangeLanguageSceneMenu(const std::string& code);
  // The font a text widget whose own font is `own` takes in the chosen language: the fallback
  // font for a code that badLanguages contains, the Korean font for one that badLanguages2
  // contains (as a piece of text, so an empty code counts as both), else its own.
  std::string GetFont(const std::string& own) const;

  // Set with the scene.
  std::string fallBackFont;  // font resource for the codes in badLanguages
  std::string koreanFont;    // font resource for the codes in badLanguages2
  std::vector<engine::Ref<engine::GameObject>> arrAllMeniWithLanguage;

  void Configure(const engine::Node& node) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  static Texts EnglishTexts();
  void OnSceneLoaded(const engine::SceneInfo& scene);
  // Applies the player's language in every scene but the loading scene, so that the scene's
  // panels are labelled before its first frame.
  void StartStep();

  struct PanelPath {
    std::string path;
    std::string where;  // the file and line that lists it, for messages
  };
  std::vector<PanelPath> panelPaths;  // from the scene file, found when the scene wakes
  int sceneLoadedListener = 0;
};

}  // namespace game
