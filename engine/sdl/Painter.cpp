#include "engine/sdl/Painter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine::sdl {
namespace {
Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
SDL_Color ToSdl(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }
}  // namespace

void Painter::Begin(const CanvasView& v, Color background) {
  view = v;
  drawCalls = 0;
  SDL_RenderSetClipRect(renderer, nullptr);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  Rect vp = view.Viewport();
  SDL_Rect clip{static_cast<int>(std::lround(vp.x)), static_cast<int>(std::lround(vp.y)),
                static_cast<int>(std::lround(vp.width)), static_cast<int>(std::lround(vp.height))};
  SDL_RenderSetClipRect(renderer, &clip);
  SDL_Color bg = ToSdl(background);
  SDL_SetRenderDrawColor(renderer, bg.r, bg.g, bg.b, 255);
  SDL_RenderFillRect(renderer, &clip);
}

void Painter::DrawTexture(SDL_Texture* texture, const Quad& quad, Vec2 uv0, Vec2 uv1, Color tint) {
  if (tint.a <= 0) return;
  SDL_Color c = ToSdl(tint);
  // Texture v runs down; the quad's lower corners read the rectangle's bottom row.
  const Vec2 uvs[4] = {{uv0.x, uv1.y}, {uv1.x, uv1.y}, {uv1.x, uv0.y}, {uv0.x, uv0.y}};
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) {
    Vec2 p = view.ToPixels(quad.corners[i]);
    v[i] = {{p.x, p.y}, c, {uvs[i].x, uvs[i].y}};
  }
  static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer, texture, v, 4, kIndices, 6);
  ++drawCalls;
}

void Painter::DrawSolid(const Quad& quad, Color color) { DrawTexture(nullptr, quad, {0, 0}, {1, 1}, color); }

void Painter::DrawMesh(SDL_Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices,
                       Color tint) {
  if (tint.a <= 0 || vertices.empty() || indices.size() < 3) return;
  SDL_Color c = ToSdl(tint);
  std::vector<SDL_Vertex> v(vertices.size());
  for (size_t i = 0; i < vertices.size(); ++i) {
    Vec2 p = view.ToPixels(vertices[i].position);
    v[i] = {{p.x, p.y}, c, {vertices[i].uv.x, vertices[i].uv.y}};
  }
  SDL_RenderGeometry(renderer, texture, v.data(), static_cast<int>(v.size()), indices.data(),
                     static_cast<int>(indices.size() / 3 * 3));
  ++drawCalls;
}

void Painter::End() { SDL_RenderSetClipRect(renderer, nullptr); }

}  // namespace engine::sdl
