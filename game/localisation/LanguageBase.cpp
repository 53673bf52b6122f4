/*
 * Gathers a panel's text widgets into one list the first time fonts are set, and afterwards only
 * walks that list.
 */
#include "game/localisation/LanguageBase.h"

#include "engine/ui/SettingsReader.h"
#include "engine/ui/Text.h"
#include "game/utilities/SceneReferences.h"

namespace game {

void LanguageBase::Configure(const engine::Node& node) {
  engine::Component::Configure(node);
  engine::SettingsReader read(node, ClassName());
  for (std::string_view setting : WidgetSettings()) read.Find(setting);
  read.WarnUnknown();
}

void LanguageBase::Inicijalizacija() {
  // A list already there is kept, so SetList and each AddToList can call this without losing
  // entries.
  if (!listTextStructura) listTextStructura.emplace();
}

void LanguageBase::SetFont() {
  // SetList must leave a list behind, even an empty one, because the next line dereferences it
  // unchecked.
  if (!listTextStructura) SetList();
  for (const TextSturuktua& entry : *listTextStructura) entry.SetFont();
}

void LanguageBase::AddToList(engine::Ref<engine::Text>& field, std::string_view setting) {
  Inicijalizacija();
  if (!field)
    if (const std::string* path = Settings().Find(setting))
      field = ComponentOfSetting<engine::Text>(*this, setting, *path, "Text");
  if (engine::Text* text = field.Get()) listTextStructura->emplace_back(text);
}

void LanguageBase::Write(const engine::Ref<engine::Text>& field, const std::string& text) {
  if (engine::Text* widget = field.Get()) widget->SetText(text);
}

}  // namespace game
