#pragma once

#include <string>

#include "engine/core/Component.h"

namespace game {

// Owns the interface texts and the chosen language. For now only the language state that the
// text box and the choice panels read; the texts, fonts and relabelling come with the panels.
class LanguageManager : public engine::Component {
 public:
  // The values of one world (see engine::WorldState).
  struct Values {
    std::string chosenLanguage = "_eng";  // "_usa", "_ar", ...; "_eng" until one is loaded
    std::string badLanguages = "_srb_ru_zh_jp_el_ar_pl_tr_ir";  // codes that take the fallback font
    std::string badLanguages2 = "_ko";                          // codes that take the Korean font
  };
  static Values& Current();

  static std::string& chosenLanguage() { return Current().chosenLanguage; }
  static std::string& badLanguages() { return Current().badLanguages; }
  static std::string& badLanguages2() { return Current().badLanguages2; }
};

}  // namespace game
