#pragma once

#include "engine/base/Math.h"

namespace engine {

// How the portrait reference canvas sits on a screen: scaled to fit while keeping its aspect,
// centred, with bars on the two sides that are too long (a wide window letterboxes).
// Canvas points have y up from the canvas's lower-left corner; screen points are pixels with y
// down from the screen's top-left corner, as windowing systems give them.
struct ScreenFit {
  static constexpr Vec2 kReference{1080, 1920};

  Vec2 screen = kReference;
  float scale = 1;  // screen pixels per canvas point
  Vec2 offset;      // screen position of the canvas's top-left corner

  static ScreenFit For(Vec2 screenSize);

  Vec2 ToCanvas(Vec2 screenPoint) const;
  Vec2 ToScreen(Vec2 canvasPoint) const;
  // A canvas rectangle (y up, (x, y) its lower-left corner) as a screen rectangle whose (x, y)
  // is its top-left corner, y down.
  Rect ToScreen(Rect canvasRect) const;
  // The screen pixels the canvas covers.
  Rect CanvasArea() const {
    return {offset.x, offset.y, kReference.x * scale, kReference.y * scale};
  }
};

}  // namespace engine
