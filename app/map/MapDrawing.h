#pragma once

#include <optional>
#include <string>

#include "app/map/StoryMap.h"

namespace game::map {

// The most a map lays out: a few seconds' work. Past it the layout grows to minutes, so the map
// says so instead.
inline constexpr int kMostMapBoxes = 2500;
inline constexpr int kMostMapArrows = 7500;
// Past this many boxes the layout spends less effort on straightening and untangling arrows,
// which would otherwise take most of its time.
inline constexpr int kLargeMapBoxes = 400;

// What stands in the boxes for a missing file: the language looked in.
struct MapLook {
  std::string language = "_usa";
};

// Lays the map out with Graphviz's dot and draws it as SVG. Each box and arrow carries a class
// ("scene", "missing", "unreachable", "check", "variant", "chapter", "end"; "order", "branch",
// "rule", "chapter", "broken") and a title with its name, so that tools and tests can read the
// picture back. Empty, with the reason in `error`, when it cannot be drawn.
std::optional<std::string> DrawMap(const StoryMap& map, const MapLook& look, std::string& error);

}  // namespace game::map
