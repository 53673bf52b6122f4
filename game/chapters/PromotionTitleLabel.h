#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "game/localisation/TextSturuktua.h"

namespace game {

// A text that shows the title of another of the maker's stories, in the player's language: a
// language-aware panel of its scene's language manager, on the object of the text widget.
//
// Scene setting: key="Royal", the title's key word in the promotion table.
class PromotionTitleLabel : public engine::Component {
 public:
  std::string key;

  void Awake() override;
  void OnLanguageChange();

 private:
  std::optional<TextSturuktua> text;  // made on the first relabelling, with the design font
  int designSize = 0;
};

}  // namespace game
