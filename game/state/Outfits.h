#pragma once

#include <algorithm>
#include <array>
#include <string_view>

namespace game {

// The outfits the player's figure has clothes for (its clothes meshes are named after them),
// in the order of the rig test scene's clothes buttons "1" to "10".
inline constexpr std::array<std::string_view, 10> kOutfits = {
    "Default", "Romantic", "Emo",    "Casual", "Summer",
    "Goth",    "Vintage",  "Sporty", "Hipsta", "Wedding"};

inline bool IsOutfit(std::string_view name) {
  return std::find(kOutfits.begin(), kOutfits.end(), name) != kOutfits.end();
}

}  // namespace game
