#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/Component.h"
#include "game/localisation/TextSturuktua.h"

namespace engine {
class Text;
}

namespace game {

// A language-aware panel: a scene's language manager lists it and tells it to relabel after
// every change of language. Relabelling first gives each of the panel's text widgets the font
// of the new language, then writes the panel's texts. The widgets and their design fonts are
// taken on the first relabelling, so a language that needs no font of its own always brings a
// widget's design font back.
//
// Scene settings: one path per text widget, named like the panel's fields
// (<component class="Language_Options" languages="./Languages/Label" .../>); a widget left out
// is simply not relabelled.
class LanguageBase : public engine::Component {
 public:
  virtual void OnLanguageChange() = 0;

  // The widgets with their design fonts; none before the first relabelling.
  const std::optional<std::vector<TextSturuktua>>& ListTextStructura() const {
    return listTextStructura;
  }

  void Configure(const engine::Node& node) override;

 protected:
  // Puts the panel's widgets into the list, in the panel's order.
  virtual void SetList() = 0;
  // The names of the panel's widget settings, for the scene reader's warnings.
  virtual std::vector<std::string_view> WidgetSettings() const = 0;

  // Makes the empty list when there is none yet.
  void Inicijalizacija();
  // Builds the list on first use, then gives every widget its font for the chosen language.
  void SetFont();
  // The text widget a setting names, found when the field is still empty; then adds it to the
  // list. A setting left out adds nothing.
  void AddToList(engine::Ref<engine::Text>& field, std::string_view setting);
  // Writes a text into a widget that is there.
  static void Write(const engine::Ref<engine::Text>& field, const std::string& text);

  std::optional<std::vector<TextSturuktua>> listTextStructura;
};

}  // namespace game
