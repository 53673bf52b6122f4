#pragma once

#include <filesystem>
#include <vector>

#include "engine/sdl/DrawList.h"
#include "engine/sdl/FontCache.h"
#include "engine/sdl/Painter.h"
#include "engine/sdl/Surface.h"
#include "engine/sdl/TextCache.h"
#include "engine/sdl/TextureCache.h"

namespace engine {
class Resources;
}

namespace engine::sdl {

// Draws a draw list on a surface with the renderer's caches: pictures copied once, text
// rendered once per change. On a surface that keeps its picture, a frame draws only the boxes
// where the list changed (a letter typed, a face that moved), not the whole screen.
class SceneRenderer {
 public:
  SceneRenderer(Surface& surface, const Resources* resources,
                std::vector<std::filesystem::path> fallbackFonts = FontCache::SystemFallbacks());

  // Draws the list. `before` is the list this renderer drew last, to find what changed; null
  // draws all of it.
  void Draw(const DrawList& list, const CanvasView& view, const DrawList* before = nullptr);
  // After the surface lost its textures.
  void Forget();

  TextureCache& Textures() { return textures; }
  TextCache& Texts() { return texts; }
  int DrawCalls() const { return painter.DrawCalls(); }
  // The output pixels the last frame drew.
  long DrawnPixels() const { return drawnPixels; }

 private:
  // An item as it lands on the output.
  struct Placed {
    SurfacePicture picture;  // pictures and text
    Quad quad;               // canvas points
    std::vector<Vertex> mesh;
    PixelBox box;  // what it may touch, cut to its clip
  };
  void Place(const DrawItem& item, const CanvasView& view, Placed& out);
  void DrawPlaced(const DrawItem& item, const Placed& p);

  Surface& surface;
  FontCache fonts;
  TextureCache textures;
  TextCache texts;
  Painter painter;
  std::vector<Placed> placed, placedBefore;
  CanvasView viewBefore;
  bool drewBefore = false;
  long drawnPixels = 0;
};

}  // namespace engine::sdl
