#pragma once

#include <span>

#include "engine/base/Math.h"
#include "engine/sdl/CanvasView.h"
#include "engine/sdl/Surface.h"

namespace engine::sdl {

// Four canvas points: lower-left, lower-right, upper-right, upper-left (rotation and scale
// of the object already applied).
struct Quad {
  Vec2 corners[4];
  bool operator==(const Quad&) const = default;
};

// Draws textured and plain shapes given in canvas coordinates into the window's canvas area,
// on a surface, tinted by a colour (alpha included). The bars outside the canvas stay black.
class Painter {
 public:
  explicit Painter(Surface& surface) : surface(surface) {}

  // A frame that draws the given output boxes only.
  void Begin(const CanvasView& view, std::span<const PixelBox> damage);
  // Where the canvas lands, for BoxOf before a frame begins.
  void UseView(const CanvasView& v) { view = v; }
  // A texture's rectangle (u0, v0)-(u1, v1) on a quad.
  void DrawTexture(const SurfaceTexture* texture, const Quad& quad, Vec2 uv0, Vec2 uv1, Color tint);
  void DrawSolid(const Quad& quad, Color color);
  // Triangles of a mesh whose vertices are canvas points; indices in threes.
  void DrawMesh(const SurfaceTexture* texture, std::span<const Vertex> vertices,
                std::span<const int> indices, Color tint);
  // Cuts what follows to a canvas rectangle (and always to the canvas); null: the canvas only.
  void SetClip(const Rect* canvasRect);
  void End();

  // The output pixels a canvas quad may touch, cut to the canvas.
  PixelBox BoxOf(const Quad& quad) const;
  // The output pixels of a canvas rectangle, cut to the canvas.
  PixelBox BoxOf(const Rect& canvasRect) const;
  PixelBox CanvasBox() const;

  int DrawCalls() const { return surface.DrawCalls(); }  // sent in the last frame

 private:
  Surface& surface;
  CanvasView view;
};

}  // namespace engine::sdl
