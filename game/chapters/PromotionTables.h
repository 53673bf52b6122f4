#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "game/localisation/InterfaceTexts.h"

namespace game {

// A promotion entry of the chapter list advertises another of the maker's titles: a chapter of
// the story book in state Promotion whose name is the title's key word.
struct PromotionTitle {
  std::string_view key;
  // The interface text that carries the localised title, or none for a title that keeps
  // its own name in every language (`fixedTitle`).
  std::optional<std::size_t> textPosition;
  std::string_view fixedTitle;
};

inline constexpr std::array<PromotionTitle, 8> kPromotionTitles{{
    {"Lighthouse", InterfaceTextPosition("promotionLighthouse"), {}},
    {"SummerCamp", InterfaceTextPosition("promotionSummerCamp"), {}},
    {"Royal", InterfaceTextPosition("promotionRoyal"), {}},
    {"Hotel", InterfaceTextPosition("promotionHotel"), {}},
    {"Paris", InterfaceTextPosition("promotionParis"), {}},
    {"Academy", InterfaceTextPosition("promotionAcademy"), {}},
    // Titles kept in their own words in every language.
    {"StarlitDiner", std::nullopt, "Starlit Diner"},
    {"VineyardVows", std::nullopt, "Vineyard Vows"},
}};

// The key word of the default title: any key the table lacks shows its localised title.
inline constexpr std::string_view kDefaultPromotionKey = "MoreStories";
inline constexpr std::size_t kDefaultPromotionText = InterfaceTextPosition("promotionDefault");

struct PromotionEvent {
  std::string_view key;
  std::string_view event;  // the analytics event sent when the entry is pressed
};

inline constexpr std::array<PromotionEvent, 6> kPromotionEvents{{
    {"Lighthouse", "Promotion_LighthouseHearts"},
    {"SummerCamp", "Promotion_SummerCampCrush"},
    {"Royal", "Promotion_RoyalSecrets"},
    {"Hotel", "Promotion_HotelHeartbeat"},
    {"Paris", "Promotion_ParisAfterMidnight"},
    {"Academy", "Promotion_MoonlitAcademy"},
}};
inline constexpr std::string_view kDefaultPromotionEvent = "Promotion_MoreStories";

// The title shown for a key word, in the current language.
std::string PromotionTitleOf(std::string_view key);
// The analytics event of a key word.
std::string_view PromotionEventOf(std::string_view key);

}  // namespace game
