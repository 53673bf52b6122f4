#pragma once

#include <string>

#include "engine/base/Ref.h"

namespace engine {
class Text;
}

namespace game {

// A text widget and the font it had when the pair was made, its design font: a language that
// needs another font takes it from the scene's language manager, and every other language
// brings the design font back.
struct TextSturuktua {
  engine::Ref<engine::Text> textGUI;
  std::string fontStart;

  TextSturuktua() = default;
  // Remembers the widget's font as it is now.
  explicit TextSturuktua(engine::Text* text);

  // Gives the widget the font LanguageManager::GetFont(fontStart) names. A widget that is gone
  // is left alone; without a language manager in the loaded scenes it keeps its font, with a
  // warning.
  void SetFont() const;
};

}  // namespace game
