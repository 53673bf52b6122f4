/*
 * Draws a list in two passes. Place first works out where each item lands and which output pixels
 * it may touch; Draw then compares those boxes with the last frame's to choose the damaged areas,
 * and DrawPlaced sends only the items that overlap them. The placements are swapped at the end of
 * a frame to serve the next comparison, so `before` must be the very list drawn last. Forget drops
 * the cached textures and makes the next frame a whole one.
 */
#include "engine/sdl/SceneRenderer.h"

#include <cmath>

#include "engine/sdl/Damage.h"

namespace engine::sdl {
namespace {

// Past this share of the output, a frame draws all of it: one box is cheaper than many.
constexpr double kWholeFrameShare = 0.6;

bool Overlaps(const PixelBox& box, const std::vector<PixelBox>& damage) {
  for (const PixelBox& d : damage)
    if (!box.Intersect(d).Empty()) return true;
  return false;
}

}  // namespace

// The text cache is built on the font cache, so `fonts` must stay declared before `texts` in the
// class.
SceneRenderer::SceneRenderer(Surface& surface, const Resources* resources,
                             std::vector<std::filesystem::path> fallbackFonts)
    : surface(surface),
      fonts(resources, std::move(fallbackFonts)),
      textures(surface),
      texts(surface, fonts),
      painter(surface) {}

void SceneRenderer::Forget() {
  texts.Clear();
  textures.Clear();
  drewBefore = false;
}

void SceneRenderer::Place(const DrawItem& item, const CanvasView& view, Placed& p) {
  // The slots are reused from earlier frames, so old contents are cleared first. The early returns
  // below rely on this: they leave the box empty, and Draw then skips the item.
  p.picture = {};
  p.mesh.clear();
  p.box = {};
  switch (item.kind) {
    case DrawItem::Kind::Solid:
      p.quad = item.toCanvas.Of(item.local);
      break;
    case DrawItem::Kind::Picture:
      p.picture = textures.Get(item.texture.Lock(), item.source);
      p.quad = item.toCanvas.Of(item.local);
      break;
    case DrawItem::Kind::Mesh: {
      std::shared_ptr<Texture> texture = item.texture.Lock();
      if (!item.mesh || !texture) return;
      p.picture = textures.Get(texture, {0, 0, texture->Width(), texture->Height()});
      // A copy, because the vertices are moved to canvas points below while the item's mesh must
      // keep its local ones.
      p.mesh = item.mesh->vertices;
      Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
      for (Vertex& v : p.mesh) {
        v.position = item.toCanvas.Apply(v.position);
        lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y)};
        hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y)};
      }
      // The bounding rectangle only serves to find the touched pixels; the drawing itself uses the
      // vertices.
      p.quad = {{lo, {hi.x, lo.y}, hi, {lo.x, hi.y}}};
      break;
    }
    case DrawItem::Kind::Text: {
      float scale = view.Scale();
      if (scale <= 0 || item.text.empty()) return;
      // Rasterise at the size the text has on screen, so it stays sharp at any window size.
      TextRaster raster{item.text, item.font, static_cast<int>(std::lround(item.fontSize * scale)),
                        item.lineSpacing, item.align};
      const RenderedText& r = texts.Get(item.owner, raster);
      if (!r.texture) return;
      // The text was rendered in output pixels and is laid out in canvas points: at scale 1.5, 300
      // pixels are 200 points.
      float w = r.width / scale, h = r.height / scale;
      const Rect& box = item.local;
      float x = item.align == LineAlign::Left    ? box.x
                : item.align == LineAlign::Right ? box.x + box.width - w
                                                 : box.x + (box.width - w) / 2;
      float top = box.y + box.height;
      // Canvas y grows upwards. In a box from 0 to 100, text 40 high starts at 60 for top, 30 for
      // middle and 0 for bottom.
      float y = item.verticalAlign == VerticalAlign::Top      ? top - h
                : item.verticalAlign == VerticalAlign::Bottom ? box.y
                                                              : box.y + (box.height - h) / 2;
      p.picture = {r.texture, {0, 0}, {1, 1}};
      p.quad = item.toCanvas.Of({x, y, w, h});
      break;
    }
  }
  p.box = painter.BoxOf(p.quad);
  if (item.hasClip) p.box = p.box.Intersect(painter.BoxOf(item.clip));
}

void SceneRenderer::DrawPlaced(const DrawItem& item, const Placed& p) {
  switch (item.kind) {
    case DrawItem::Kind::Solid:
      painter.DrawSolid(p.quad, item.color);
      break;
    case DrawItem::Kind::Picture:
    case DrawItem::Kind::Text:
      if (p.picture.texture)
        painter.DrawTexture(p.picture.texture, p.quad, p.picture.uv0, p.picture.uv1, item.color);
      break;
    case DrawItem::Kind::Mesh:
      if (p.picture.texture && item.mesh)
        painter.DrawMesh(p.picture.texture, p.mesh, item.mesh->indices, item.color);
      break;
  }
}

void SceneRenderer::Draw(const DrawList& list, const CanvasView& view, const DrawList* before) {
  // Where every item lands, its pictures and text made ready.
  painter.UseView(view);
  placed.resize(list.size());
  // The pictures first, all together, so that new ones are read side by side.
  for (const DrawItem& item : list)
    if (item.kind == DrawItem::Kind::Picture) textures.Want(item.texture.Lock(), item.source);
  textures.MakeWanted();
  for (size_t i = 0; i < list.size(); ++i) Place(list[i], view, placed[i]);

  const PixelBox whole{0, 0, surface.OutputWidth(), surface.OutputHeight()};
  std::vector<PixelBox> damage;
  // Drawing only the changes needs the last picture still on the surface, the same view, and a
  // list that pairs item by item with the stored placements. If one of these fails, everything is
  // drawn.
  if (before && drewBefore && surface.KeepsPicture() && view == viewBefore &&
      before->size() == placedBefore.size()) {
    std::vector<PixelBox> nowBoxes, beforeBoxes;
    for (const Placed& p : placed) nowBoxes.push_back(p.box);
    for (const Placed& p : placedBefore) beforeBoxes.push_back(p.box);
    damage = ChangedBoxes(*before, beforeBoxes, list, nowBoxes);
    // Boxes that overlap are counted twice, so the sum can only err towards a whole frame. For
    // 1920 x 1080 the limit is 1,244,160 pixels.
    long area = 0;
    for (const PixelBox& d : damage) area += d.Area();
    if (area >= kWholeFrameShare * whole.Area()) damage = {whole};
  } else {
    damage = {whole};
  }
  drawnPixels = 0;
  for (const PixelBox& d : damage) drawnPixels += d.Intersect(whole).Area();

  painter.Begin(view, damage);
  bool clipped = false;
  Rect clip;
  for (size_t i = 0; i < list.size(); ++i) {
    const DrawItem& item = list[i];
    // Unchanged items are drawn again where they touch a damaged box, as they may lie under or
    // over what changed there.
    if (!Overlaps(placed[i].box, damage)) continue;
    // The clip is sent only when it differs from the last one set, which counts on a frame
    // beginning without an item clip.
    if (item.hasClip != clipped || (clipped && !(item.clip == clip))) {
      clipped = item.hasClip;
      clip = item.clip;
      painter.SetClip(clipped ? &clip : nullptr);
    }
    DrawPlaced(item, placed[i]);
  }
  painter.End();
  texts.EndFrame();
  textures.EndFrame();
  // Swapping keeps both vectors' storage for reuse; the next Place calls overwrite the older
  // placements.
  std::swap(placed, placedBefore);
  viewBefore = view;
  drewBefore = true;
}

}  // namespace engine::sdl
