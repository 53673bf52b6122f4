#include <gtest/gtest.h>

#include <set>

#include "game/chapters/PromotionTables.h"
#include "game/localisation/LanguageManager.h"
#include "tests/support/GameStateBinding.h"

namespace game {
namespace {

TEST(PromotionTables, TitlesAndEventsByKeyWordWithTheirDefaults) {
  testing_support::GameStateBinding binding;
  const std::pair<const char*, const char*> titles[] = {
      {"Lighthouse", "Lighthouse Hearts"},        {"Academy", "Moonlit Academy"},
      {"StarlitDiner", "Starlit Diner"},          {"MoreStories", "Discover more love stories!"},
      {"Unknown", "Discover more love stories!"}, {"", "Discover more love stories!"}};
  for (auto [key, title] : titles) EXPECT_EQ(PromotionTitleOf(key), title) << key;
  // Localised titles follow the language; the fixed ones do not.
  LanguageManager::promotionRoyal() = "Secrets Royaux";
  EXPECT_EQ(PromotionTitleOf("Royal"), "Secrets Royaux");
  EXPECT_EQ(PromotionTitleOf("VineyardVows"), "Vineyard Vows");

  // Every title key but the two fixed ones has its own event; the rest send the default.
  std::set<std::string_view> events;
  for (const PromotionTitle& title : kPromotionTitles) {
    const std::string_view event = PromotionEventOf(title.key);
    EXPECT_EQ(event.rfind("Promotion_", 0), 0u) << event;
    EXPECT_EQ(event == kDefaultPromotionEvent, !title.textPosition.has_value()) << title.key;
    events.insert(event);
  }
  EXPECT_EQ(events.size(), kPromotionEvents.size() + 1);
  EXPECT_EQ(PromotionEventOf("Unknown"), "Promotion_MoreStories");
}

}  // namespace
}  // namespace game
