#include "engine/sdl/SceneRenderer.h"

#include <SDL.h>

#include <cmath>

namespace engine::sdl {

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, const Resources* resources,
                             std::vector<std::filesystem::path> fallbackFonts)
    : renderer(renderer),
      fonts(resources, std::move(fallbackFonts)),
      textures(renderer),
      texts(renderer, fonts),
      painter(renderer) {}

void SceneRenderer::Forget() {
  texts.Clear();
  textures.Clear();
}

void SceneRenderer::Draw(const DrawList& list, const CanvasView& view) {
  painter.Begin(view);
  bool clipped = false;
  Rect clip;
  for (const DrawItem& item : list) {
    if (item.hasClip != clipped || (clipped && !(item.clip == clip))) {
      clipped = item.hasClip;
      clip = item.clip;
      painter.SetClip(clipped ? &clip : nullptr);
    }
    switch (item.kind) {
      case DrawItem::Kind::Solid:
        painter.DrawSolid(item.toCanvas.Of(item.local), item.color);
        break;
      case DrawItem::Kind::Picture: {
        SDL_Texture* t = textures.Get(item.texture);
        if (!t) break;
        float tw = float(item.texture->Width()), th = float(item.texture->Height());
        const PixelRect& s = item.source;
        painter.DrawTexture(t, item.toCanvas.Of(item.local), {s.x / tw, s.y / th},
                            {(s.x + s.width) / tw, (s.y + s.height) / th}, item.color);
        break;
      }
      case DrawItem::Kind::Mesh: {
        if (!item.mesh) break;
        SDL_Texture* t = textures.Get(item.texture);
        if (!t) break;
        std::vector<Vertex> placed(item.mesh->vertices);
        for (Vertex& v : placed) v.position = item.toCanvas.Apply(v.position);
        painter.DrawMesh(t, placed, item.mesh->indices, item.color);
        break;
      }
      case DrawItem::Kind::Text:
        DrawText(item, view);
        break;
    }
  }
  painter.End();
  texts.EndFrame();
  textures.Sweep();
}

void SceneRenderer::DrawText(const DrawItem& item, const CanvasView& view) {
  float scale = view.Scale();
  if (scale <= 0 || item.text.empty()) return;
  // Rasterise at the size the text has on screen, so it stays sharp at any window size.
  TextRaster raster{item.text, item.font, static_cast<int>(std::lround(item.fontSize * scale)),
                    item.lineSpacing, item.align};
  const RenderedText& r = texts.Get(item.owner, raster);
  if (!r.texture) return;
  float w = r.width / scale, h = r.height / scale;
  const Rect& box = item.local;
  float x = item.align == LineAlign::Left    ? box.x
            : item.align == LineAlign::Right ? box.x + box.width - w
                                             : box.x + (box.width - w) / 2;
  float top = box.y + box.height;
  float y = item.verticalAlign == VerticalAlign::Top      ? top - h
            : item.verticalAlign == VerticalAlign::Bottom ? box.y
                                                          : box.y + (box.height - h) / 2;
  painter.DrawTexture(r.texture, item.toCanvas.Of({x, y, w, h}), {0, 0}, {1, 1}, item.color);
}

}  // namespace engine::sdl
