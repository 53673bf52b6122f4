#include "game/chapters/PromotionTitleLabel.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/ui/SettingsReader.h"
#include "engine/ui/Text.h"
#include "game/chapters/PromotionTables.h"

namespace game {

void PromotionTitleLabel::Awake() {
  engine::SettingsReader read(Settings(), "PromotionTitleLabel");
  read.Read("key", key);
  read.WarnUnknown();
}

void PromotionTitleLabel::OnLanguageChange() {
  auto* widget = GetComponent<engine::Text>();
  if (widget == nullptr) return;
  if (!text) {
    text = TextSturuktua(widget);
    designSize = widget->FontSize();
  }
  text->SetFont();
  widget->SetText(PromotionTitleOf(key));
  // Not wrapped: a long title is set smaller to fit; the bold font runs a quarter wider than
  // the estimate.
  widget->SetFontSize(designSize);
  const float room = widget->GetTransform().Size().x;
  const float needed = widget->EstimateWidth() * 1.25f;
  if (room > 0 && needed > room)
    widget->SetFontSize(
        std::max(20, static_cast<int>(static_cast<float>(designSize) * room / needed)));
}

}  // namespace game
