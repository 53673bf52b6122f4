#pragma once

#include <string>

#include "engine/core/Component.h"

namespace game {

// Owns the interface texts and the chosen language. For now only the language state that the
// text box and the choice panels read; the texts, fonts and relabelling come with the panels.
class LanguageManager : public engine::Component {
 public:
  // "_usa", "_ar", ...; "_eng" until a language is loaded.
  static std::string chosenLanguage;
  static std::string badLanguages;   // codes that take the fallback font
  static std::string badLanguages2;  // codes that take the Korean font
};

}  // namespace game
