/*
 * Compares two frames' draw lists, each item together with its box at the same index, so each box
 * list must be as long as its draw list.
 */
#include "engine/sdl/Damage.h"

#include <algorithm>

namespace engine::sdl {

std::vector<PixelBox> ChangedBoxes(const DrawList& before, std::span<const PixelBox> beforeBoxes,
                                   const DrawList& now, std::span<const PixelBox> nowBoxes) {
  std::vector<PixelBox> damage;
  auto add = [&](const PixelBox& b) {
    if (!b.Empty()) damage.push_back(b);
  };
  if (before.size() == now.size()) {
    for (size_t i = 0; i < now.size(); ++i)
      if (!(before[i] == now[i]) || !(beforeBoxes[i] == nowBoxes[i])) {
        add(beforeBoxes[i]);
        add(nowBoxes[i]);
      }
    return damage;
  }
  // Items came or went: what lies between the common start and the common end changed.
  size_t shorter = std::min(before.size(), now.size());
  size_t first = 0;
  while (first < shorter && before[first] == now[first] && beforeBoxes[first] == nowBoxes[first])
    ++first;
  size_t tail = 0;
  // Stopping at shorter - first keeps the common end from overlapping the common start: going from
  // A A to A A A, first is 2, tail stays 0 and the third item's box is the one added.
  while (tail < shorter - first && before[before.size() - 1 - tail] == now[now.size() - 1 - tail] &&
         beforeBoxes[before.size() - 1 - tail] == nowBoxes[now.size() - 1 - tail])
    ++tail;
  for (size_t i = first; i < before.size() - tail; ++i) add(beforeBoxes[i]);
  for (size_t i = first; i < now.size() - tail; ++i) add(nowBoxes[i]);
  return damage;
}

}  // namespace engine::sdl
