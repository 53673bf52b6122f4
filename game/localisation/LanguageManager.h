#pragma once

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "game/localisation/InterfaceTexts.h"

namespace engine {
class World;
}

namespace game {

// Owns the interface texts and the chosen language: the texts start in English, a language
// file replaces them by position, and Arabic and Farsi texts are shaped once they are read.
class LanguageManager : public engine::Component {
 public:
  using Texts = std::array<std::string, kInterfaceTextCount>;

  // The values of one world (see engine::WorldState).
  struct Values {
    std::string chosenLanguage = "_eng";  // "_usa", "_ar", ...; "_eng" until one is loaded
    std::string badLanguages = "_srb_ru_zh_jp_el_ar_pl_tr_ir";  // codes that take the fallback font
    std::string badLanguages2 = "_ko";                          // codes that take the Korean font
    Texts texts = EnglishTexts();                               // by position in the language files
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

 private:
  static Texts EnglishTexts();
};

}  // namespace game
