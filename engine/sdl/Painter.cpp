/*
 * Maps shapes from canvas space to window pixels and passes them to the surface. Begin stores the
 * view that the other methods convert with, so it comes first in a frame and End last. Canvas y
 * runs up and pixel y down, and clips and boxes are kept within the canvas viewport.
 */
#include "engine/sdl/Painter.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine::sdl {

void Painter::Begin(const CanvasView& v, std::span<const PixelBox> damage) {
  view = v;
  // Black first, bars and all: the scene draws its own background.
  surface.Begin(damage);
  // With no clip asked for, drawing is still cut to the canvas, which keeps the bars black.
  SetClip(nullptr);
}

PixelBox Painter::CanvasBox() const {
  Rect vp = view.Viewport();
  // Edges are rounded, not the width: x 10.4 and width 100.3 give 10 to 111, so 101 pixels.
  int left = static_cast<int>(std::lround(vp.x)), top = static_cast<int>(std::lround(vp.y));
  return {left, top, static_cast<int>(std::lround(vp.x + vp.width)) - left,
          static_cast<int>(std::lround(vp.y + vp.height)) - top};
}

PixelBox Painter::BoxOf(const Rect& r) const {
  // The top edge in pixels comes from the larger canvas y.
  Vec2 topLeft = view.ToPixels({r.x, r.y + r.height});
  Vec2 bottomRight = view.ToPixels({r.x + r.width, r.y});
  int x0 = static_cast<int>(std::lround(topLeft.x)), y0 = static_cast<int>(std::lround(topLeft.y));
  PixelBox box{x0, y0, static_cast<int>(std::lround(bottomRight.x)) - x0,
               static_cast<int>(std::lround(bottomRight.y)) - y0};
  return box.Intersect(CanvasBox());
}

PixelBox Painter::BoxOf(const Quad& quad) const {
  Vec2 p = view.ToPixels(quad.corners[0]);
  float x0 = p.x, y0 = p.y, x1 = p.x, y1 = p.y;
  for (const Vec2& c : quad.corners) {
    p = view.ToPixels(c);
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  // A pixel more all round: smoothed edges and rounding reach that far.
  int left = int(std::floor(x0)) - 1, top = int(std::floor(y0)) - 1;
  // Corners spanning x 10.3 to 20.6 give left 9 and right 22, a width of 13.
  PixelBox box{left, top, int(std::ceil(x1)) + 1 - left, int(std::ceil(y1)) + 1 - top};
  return box.Intersect(CanvasBox());
}

void Painter::SetClip(const Rect* canvasRect) {
  PixelBox box = canvasRect ? BoxOf(*canvasRect) : CanvasBox();
  surface.SetClip(&box);
}

void Painter::DrawTexture(const SurfaceTexture* texture, const Quad& quad, Vec2 uv0, Vec2 uv1,
                          Color tint) {
  if (tint.a <= 0) return;
  Vec2 corners[4];
  for (int i = 0; i < 4; ++i) corners[i] = view.ToPixels(quad.corners[i]);
  surface.DrawQuad(texture, corners, uv0, uv1, tint);
}

void Painter::DrawSolid(const Quad& quad, Color color) {
  // Without a texture the uv values have no effect on the colour.
  DrawTexture(nullptr, quad, {0, 0}, {1, 1}, color);
}

void Painter::DrawMesh(const SurfaceTexture* texture, std::span<const Vertex> mesh,
                       std::span<const int> indices, Color tint) {
  if (tint.a <= 0 || mesh.empty() || indices.size() < 3) return;
  // The caller's mesh is read-only, so a copy is moved; the vertex order stays, and the indices
  // still fit.
  std::vector<Vertex> placed(mesh.begin(), mesh.end());
  for (Vertex& v : placed) v.position = view.ToPixels(v.position);
  surface.DrawTriangles(texture, placed, indices, tint);
}

void Painter::End() { surface.End(); }

}  // namespace engine::sdl
