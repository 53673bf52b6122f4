/*
 * Remembers a widget's font at construction and later has the language manager of the widget's own
 * world pick the replacement. SetFont starts from that remembered font, not the current one, so
 * repeated language changes do not build on each other.
 */
#include "game/localisation/TextSturuktua.h"

#include "engine/base/Log.h"
#include "engine/ui/Text.h"
#include "game/localisation/LanguageManager.h"

namespace game {

TextSturuktua::TextSturuktua(engine::Text* text) {
  if (text == nullptr) return;
  textGUI = text->GetRef<engine::Text>();
  fontStart = text->Font();
}

void TextSturuktua::SetFont() const {
  engine::Text* text = textGUI.Get();
  if (text == nullptr) return;
  LanguageManager* manager = LanguageManager::Instance(text->GetWorld());
  if (manager == nullptr) {
    engine::Log::Warning("No LanguageManager in the loaded scenes to choose the font of " +
                         text->Describe());
    return;
  }
  text->SetFont(manager->GetFont(fontStart));
}

}  // namespace game
