#pragma once

#include "engine/base/Math.h"

namespace engine::sdl {

// Where the reference canvas (1080 x 1920, y up) lands in the window's drawable pixels
// (y down): scaled to fit, keeping its aspect, centred, with bars on the two free sides.
// Pixels here are output pixels, which on a high-DPI screen are more than window points.
class CanvasView {
 public:
  static constexpr Vec2 kReferenceSize{1080, 1920};

  CanvasView() = default;
  CanvasView(Vec2 reference, int outputWidth, int outputHeight);

  Vec2 Reference() const { return reference; }
  float Scale() const { return scale; }  // output pixels per canvas unit
  // The canvas area in output pixels (x, y of its top-left corner).
  Rect Viewport() const { return viewport; }

  Vec2 ToPixels(Vec2 canvasPoint) const {
    return {viewport.x + canvasPoint.x * scale, viewport.y + (reference.y - canvasPoint.y) * scale};
  }
  Vec2 ToCanvas(Vec2 pixel) const {
    if (scale <= 0) return {0, 0};
    return {(pixel.x - viewport.x) / scale, reference.y - (pixel.y - viewport.y) / scale};
  }

  bool operator==(const CanvasView&) const = default;

 private:
  Vec2 reference = kReferenceSize;
  float scale = 0;
  Rect viewport;
};

}  // namespace engine::sdl
