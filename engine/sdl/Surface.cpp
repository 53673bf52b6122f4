/*
 * Feeds a picture at hand through the surface's own row-by-row builder, and computes the overlap
 * and bounding box of pixel boxes.
 */
#include "engine/sdl/Surface.h"

#include <algorithm>

namespace engine::sdl {

std::unique_ptr<SurfaceTexture> Surface::MakeTexture(const PixelData& data, std::string& error) {
  std::unique_ptr<TextureBuilder> builder =
      BeginTexture(data.format, data.width, data.height, error);
  if (!builder) return nullptr;
  // Widened before multiplying, so the byte offset of a late row cannot overflow int.
  for (int y = 0; y < data.height; ++y) builder->Row(y, data.pixels + std::size_t(y) * data.pitch);
  return builder->Finish(error);
}

PixelBox PixelBox::Intersect(const PixelBox& o) const {
  int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
  int x1 = std::min(Right(), o.Right()), y1 = std::min(Bottom(), o.Bottom());
  // Boxes apart give a negative size, raised to 0: spans 0..10 and 20..30 give x 20, width 0.
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

PixelBox PixelBox::Union(const PixelBox& o) const {
  // An empty box still has a position, which would stretch the result if it were counted.
  if (Empty()) return o;
  if (o.Empty()) return *this;
  int x0 = std::min(x, o.x), y0 = std::min(y, o.y);
  return {x0, y0, std::max(Right(), o.Right()) - x0, std::max(Bottom(), o.Bottom()) - y0};
}

}  // namespace engine::sdl
