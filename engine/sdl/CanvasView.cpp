#include "engine/sdl/CanvasView.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {

CanvasView::CanvasView(Vec2 reference, int outputWidth, int outputHeight) : reference(reference) {
  if (reference.x <= 0 || reference.y <= 0 || outputWidth <= 0 || outputHeight <= 0) return;
  scale = std::min(outputWidth / reference.x, outputHeight / reference.y);
  float w = reference.x * scale, h = reference.y * scale;
  // The same placement as engine::ScreenFit, so the canvases map points as this draws them.
  viewport = {(outputWidth - w) / 2, (outputHeight - h) / 2, w, h};
}

}  // namespace engine::sdl
