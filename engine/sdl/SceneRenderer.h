#pragma once

#include <filesystem>
#include <vector>

#include "engine/sdl/DrawList.h"
#include "engine/sdl/FontCache.h"
#include "engine/sdl/Painter.h"
#include "engine/sdl/TextCache.h"
#include "engine/sdl/TextureCache.h"

struct SDL_Renderer;

namespace engine {
class Resources;
}

namespace engine::sdl {

// Draws a draw list with the renderer's caches: textures uploaded once, text rendered once
// per change.
class SceneRenderer {
 public:
  SceneRenderer(SDL_Renderer* renderer, const Resources* resources,
                std::vector<std::filesystem::path> fallbackFonts = FontCache::SystemFallbacks());

  void Draw(const DrawList& list, const CanvasView& view);
  // After the renderer lost its textures.
  void Forget();

  TextureCache& Textures() { return textures; }
  TextCache& Texts() { return texts; }
  int DrawCalls() const { return painter.DrawCalls(); }

 private:
  void DrawText(const DrawItem& item, const CanvasView& view);

  SDL_Renderer* renderer;
  FontCache fonts;
  TextureCache textures;
  TextCache texts;
  Painter painter;
};

}  // namespace engine::sdl
