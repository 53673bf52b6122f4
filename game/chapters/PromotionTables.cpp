/*
 * Finds the title and the analytics event of a promotion key by exact, case-sensitive match in the
 * constant tables, and falls back to the defaults for a key they lack.
 */
#include "game/chapters/PromotionTables.h"

#include "game/localisation/LanguageManager.h"

namespace game {

std::string PromotionTitleOf(std::string_view key) {
  for (const PromotionTitle& title : kPromotionTitles) {
    if (title.key != key) continue;
    if (title.textPosition) return LanguageManager::Text(*title.textPosition);
    return std::string(title.fixedTitle);
  }
  return LanguageManager::Text(kDefaultPromotionText);
}

// "StarlitDiner" and "VineyardVows" have a title but no event row, so they report the default
// event.
std::string_view PromotionEventOf(std::string_view key) {
  for (const PromotionEvent& event : kPromotionEvents)
    if (event.key == key) return event.event;
  return kDefaultPromotionEvent;
}

}  // namespace game
