#include "engine/sdl/Painter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine::sdl {
namespace {
Uint8 Channel(float v) {
  return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
SDL_Color ToSdl(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }
}  // namespace

void Painter::Begin(const CanvasView& v) {
  view = v;
  drawCalls = 0;
  vertices.clear();
  indices.clear();
  batchTexture = nullptr;
  // Black bars, and black behind the canvas: the scene draws its own background.
  SDL_RenderSetClipRect(renderer, nullptr);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SetClip(nullptr);
}

void Painter::SetClip(const Rect* canvasRect) {
  Flush();
  Rect vp = view.Viewport();
  float x0 = vp.x, y0 = vp.y, x1 = vp.x + vp.width, y1 = vp.y + vp.height;
  if (canvasRect) {
    Vec2 topLeft = view.ToPixels({canvasRect->x, canvasRect->y + canvasRect->height});
    Vec2 bottomRight = view.ToPixels({canvasRect->x + canvasRect->width, canvasRect->y});
    x0 = std::max(x0, topLeft.x);
    y0 = std::max(y0, topLeft.y);
    x1 = std::min(x1, bottomRight.x);
    y1 = std::min(y1, bottomRight.y);
  }
  int left = static_cast<int>(std::lround(x0)), top = static_cast<int>(std::lround(y0));
  SDL_Rect clip{left, top, std::max(0, static_cast<int>(std::lround(x1)) - left),
                std::max(0, static_cast<int>(std::lround(y1)) - top)};
  SDL_RenderSetClipRect(renderer, &clip);
}

void Painter::Use(SDL_Texture* texture) {
  if (texture != batchTexture) Flush();
  batchTexture = texture;
}

void Painter::Flush() {
  if (!indices.empty()) {
    SDL_RenderGeometry(renderer, batchTexture, vertices.data(), static_cast<int>(vertices.size()),
                       indices.data(), static_cast<int>(indices.size()));
    ++drawCalls;
  }
  vertices.clear();
  indices.clear();
}

void Painter::DrawTexture(SDL_Texture* texture, const Quad& quad, Vec2 uv0, Vec2 uv1, Color tint) {
  if (tint.a <= 0) return;
  Use(texture);
  SDL_Color c = ToSdl(tint);
  // Texture v runs down; the quad's lower corners read the rectangle's bottom row.
  const Vec2 uvs[4] = {{uv0.x, uv1.y}, {uv1.x, uv1.y}, {uv1.x, uv0.y}, {uv0.x, uv0.y}};
  int base = static_cast<int>(vertices.size());
  for (int i = 0; i < 4; ++i) {
    Vec2 p = view.ToPixels(quad.corners[i]);
    vertices.push_back({{p.x, p.y}, c, {uvs[i].x, uvs[i].y}});
  }
  for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
}

void Painter::DrawSolid(const Quad& quad, Color color) {
  DrawTexture(nullptr, quad, {0, 0}, {1, 1}, color);
}

void Painter::DrawMesh(SDL_Texture* texture, std::span<const Vertex> mesh,
                       std::span<const int> meshIndices, Color tint) {
  if (tint.a <= 0 || mesh.empty() || meshIndices.size() < 3) return;
  Use(texture);
  SDL_Color c = ToSdl(tint);
  int base = static_cast<int>(vertices.size());
  for (const Vertex& v : mesh) {
    Vec2 p = view.ToPixels(v.position);
    vertices.push_back({{p.x, p.y}, c, {v.uv.x, v.uv.y}});
  }
  size_t whole = meshIndices.size() / 3 * 3;
  for (size_t i = 0; i < whole; ++i)
    if (meshIndices[i] >= 0 && static_cast<size_t>(meshIndices[i]) < mesh.size()) {
      indices.push_back(base + meshIndices[i]);
    } else {  // a broken mesh draws nothing rather than reading past its vertices
      indices.resize(indices.size() - i % 3);
      i += 2 - i % 3;
    }
}

void Painter::End() {
  Flush();
  SDL_RenderSetClipRect(renderer, nullptr);
}

}  // namespace engine::sdl
