#pragma once

#include <span>
#include <vector>

#include "engine/sdl/DrawList.h"
#include "engine/sdl/Surface.h"

namespace engine::sdl {

// The output boxes whose pixels may differ between two frames, given each frame's draw list
// with the box every item covers. Lists of the same length are compared item by item, and a
// changed item damages where it was and where it is; otherwise the items between the first
// and the last difference damage where they were and are. A pixel outside every damaged box
// is covered by the same items in the same order in both frames, so it looks the same.
std::vector<PixelBox> ChangedBoxes(const DrawList& before, std::span<const PixelBox> beforeBoxes,
                                   const DrawList& now, std::span<const PixelBox> nowBoxes);

}  // namespace engine::sdl
