#pragma once

#include <SDL_render.h>

#include <span>
#include <vector>

#include "engine/base/Math.h"
#include "engine/sdl/CanvasView.h"

namespace engine::sdl {

// A corner of a quad or a mesh vertex: a canvas point and where it reads its texture
// (0..1 across the texture, v down).
struct Vertex {
  Vec2 position;
  Vec2 uv;
};

// Four canvas points: lower-left, lower-right, upper-right, upper-left (rotation and scale
// of the object already applied).
struct Quad {
  Vec2 corners[4];
  bool operator==(const Quad&) const = default;
};

// Draws textured and plain shapes given in canvas coordinates into the window's canvas area,
// tinted by a colour (alpha included). The bars outside the canvas stay black. Shapes that
// follow one another with the same texture and cut go to the renderer as one batch.
class Painter {
 public:
  explicit Painter(SDL_Renderer* renderer) : renderer(renderer) {}

  void Begin(const CanvasView& view);
  // A texture's rectangle (u0, v0)-(u1, v1) on a quad.
  void DrawTexture(SDL_Texture* texture, const Quad& quad, Vec2 uv0, Vec2 uv1, Color tint);
  void DrawSolid(const Quad& quad, Color color);
  // Triangles of a mesh; indices in threes.
  void DrawMesh(SDL_Texture* texture, std::span<const Vertex> vertices,
                std::span<const int> indices, Color tint);
  // Cuts what follows to a canvas rectangle (and always to the canvas); null: the canvas only.
  void SetClip(const Rect* canvasRect);
  void End();

  int DrawCalls() const { return drawCalls; }  // batches sent in the last frame

 private:
  void Use(SDL_Texture* texture);
  void Flush();

  SDL_Renderer* renderer;
  CanvasView view;
  SDL_Texture* batchTexture = nullptr;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  int drawCalls = 0;
};

}  // namespace engine::sdl
