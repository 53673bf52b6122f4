/*
 * Converts between window pixels and canvas points with one shared scale and offset, so both
 * directions must change together.
 */
#include "engine/ui/ScreenFit.h"

#include <algorithm>

namespace engine {

ScreenFit ScreenFit::For(Vec2 screenSize) {
  ScreenFit fit;
  fit.screen = screenSize;
  if (screenSize.x <= 0 || screenSize.y <= 0) {
    fit.scale = 0;
    return fit;
  }
  // The smaller ratio keeps the whole canvas visible: a 2160 by 1920 screen gives min(2, 1) = 1
  // and offset (540, 0).
  fit.scale = std::min(screenSize.x / kReference.x, screenSize.y / kReference.y);
  fit.offset = {(screenSize.x - kReference.x * fit.scale) / 2,
                (screenSize.y - kReference.y * fit.scale) / 2};
  return fit;
}

Vec2 ScreenFit::ToCanvas(Vec2 p) const {
  // An empty screen has scale 0, which must not be divided by.
  if (scale <= 0) return {0, 0};
  return {(p.x - offset.x) / scale, kReference.y - (p.y - offset.y) / scale};
}

Vec2 ScreenFit::ToScreen(Vec2 p) const {
  return {offset.x + p.x * scale, offset.y + (kReference.y - p.y) * scale};
}

Rect ScreenFit::ToScreen(Rect r) const {
  Vec2 topLeft = ToScreen(Vec2{r.x, r.y + r.height});
  return {topLeft.x, topLeft.y, r.width * scale, r.height * scale};
}

}  // namespace engine
