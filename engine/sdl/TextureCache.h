#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/Math.h"
#include "engine/media/Texture.h"
#include "engine/sdl/Surface.h"

namespace engine::sdl {

// A picture as the surface draws it: the surface's texture, and where the picture lies in it
// (0..1 across, v down). No texture when the picture cannot be drawn.
struct SurfacePicture {
  const SurfaceTexture* texture = nullptr;
  Vec2 uv0, uv1;
};

// The surface's copies of the pictures drawn. A picture that is all of its engine texture is
// copied whole; one of a picture sheet is copied alone (with a pixel of its neighbours around
// it, so that its edges blend as they do in the sheet), so that a sheet's other pictures take
// no memory until drawn. The engine texture's decoded pixels are let go once the copies are
// made, for as long as it can decode them again. A copy is made again when the texture's
// pixels were applied anew (Texture::Revision), freed once the game lets the texture go, and
// freed when it has not been drawn for a while.
class TextureCache {
 public:
  explicit TextureCache(Surface& surface) : surface(surface) {}
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The surface's copy of a rectangle of a texture; no texture (with an error log line, once
  // per picture) when it cannot be made.
  SurfacePicture Get(const std::shared_ptr<Texture>& texture, const PixelRect& source);
  // After each drawn frame.
  void EndFrame();
  // Frees the copies of textures the game has let go (also between drawn frames).
  void FreeReleased();
  // Frees every copy (after the surface lost its textures).
  void Clear();

  size_t Size() const { return entries.size(); }
  int Uploads() const { return uploads; }
  // Memory held by the copies.
  std::size_t Bytes() const;

 private:
  struct Key {
    const Texture* texture;
    PixelRect rect;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  struct Entry {
    std::weak_ptr<Texture> source;
    std::uint64_t revision = 0;
    PixelRect held;  // the part of the texture the copy has
    std::unique_ptr<SurfaceTexture> copy;
    bool failed = false;
    long lastUsed = 0;
  };
  void Make(Entry& e, const std::shared_ptr<Texture>& texture, const PixelRect& source);

  Surface& surface;
  std::unordered_map<Key, Entry, KeyHash> entries;
  // Textures decoded for copies in this frame: their pixels are let go at its end.
  std::vector<std::weak_ptr<Texture>> decoded;
  long frame = 0;
  int uploads = 0;
};

}  // namespace engine::sdl
