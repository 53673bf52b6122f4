#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/media/Texture.h"
#include "engine/sdl/Painter.h"
#include "engine/sdl/TextCache.h"

namespace engine::sdl {

// A 2D affine map from an object's local space to canvas space.
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Affine2 Then(const Affine2& inner) const {  // this after inner
    return {a * inner.a + c * inner.b,        b * inner.a + d * inner.b,
            a * inner.c + c * inner.d,        b * inner.c + d * inner.d,
            a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
  }
  // The quad of a local rectangle.
  Quad Of(const Rect& r) const {
    return {{Apply({r.x, r.y}), Apply({r.x + r.width, r.y}), Apply({r.x + r.width, r.y + r.height}),
             Apply({r.x, r.y + r.height})}};
  }
  bool operator==(const Affine2&) const = default;
};

enum class VerticalAlign { Top, Middle, Bottom };

// Which texture an item shows, without keeping it: a frame drawn last must not hold on to the
// pictures of a scene the game has left, so that they are freed at the scene change. Two refer
// to the same texture when they came from the same one, even after it is gone.
class TextureRef {
 public:
  TextureRef() = default;
  TextureRef(const std::shared_ptr<Texture>& texture) : ref(texture) {}  // NOLINT: implicit
  std::shared_ptr<Texture> Lock() const { return ref.lock(); }
  bool operator==(const TextureRef& o) const {
    return !ref.owner_before(o.ref) && !o.ref.owner_before(ref);
  }

 private:
  std::weak_ptr<Texture> ref;
};

// A sprite mesh's triangles in the object's local space (v of uv runs down the texture).
struct MeshShape {
  std::vector<Vertex> vertices;
  std::vector<int> indices;
};

// One thing to draw, in drawing order, with everything that decides its pixels, so that two
// lists compare equal exactly when the screen would look the same.
struct DrawItem {
  enum class Kind : std::uint8_t { Picture, Text, Mesh, Solid };
  Kind kind = Kind::Solid;
  Affine2 toCanvas;      // local space to canvas
  Rect local;            // the object's rectangle in local space (picture, text, solid)
  Color color;           // tint, with every alpha above it multiplied in
  bool hasClip = false;  // cut to a scroll view's viewport
  Rect clip;             // canvas points

  // Picture and mesh.
  TextureRef texture;
  std::uint64_t revision = 0;
  PixelRect source;  // the picture's rectangle in its texture
  std::shared_ptr<const MeshShape> mesh;

  // Text.
  const void* owner = nullptr;  // the text widget (its cache entry)
  std::string text;
  std::string font;
  float fontSize = 0;  // canvas units
  float lineSpacing = 1;
  LineAlign align = LineAlign::Left;
  VerticalAlign verticalAlign = VerticalAlign::Top;

  bool operator==(const DrawItem&) const = default;
};

using DrawList = std::vector<DrawItem>;

}  // namespace engine::sdl
