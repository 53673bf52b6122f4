#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/Math.h"
#include "engine/media/Texture.h"
#include "engine/sdl/PictureReader.h"
#include "engine/sdl/Surface.h"
#include "engine/sdl/Workers.h"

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
// no memory until drawn. Copies are read from the texture's PNG file row by row, straight into
// the surface's format, without the texture decoding all of its pixels; the copies wanted in
// one frame are made together, each texture's from one reading of its file and the textures
// side by side on the processor's cores. (Textures the game has painted, and files of other
// kinds, are decoded whole, and their pixels let go again where they can be decoded anew.)
// A copy is made again when the texture's pixels were applied anew (Texture::Revision), freed
// once the game lets the texture go, and freed when it has not been drawn for a while.
class TextureCache {
 public:
  explicit TextureCache(Surface& surface) : surface(surface) {}
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The part of a texture a copy of that rectangle holds: the rectangle (inside the texture)
  // with its border, or the whole texture. Empty when the rectangle is.
  static PixelRect HeldRect(const Texture& texture, const PixelRect& source);
  // Pictures read ahead (the first frame's, read while the window opened): the next drawn
  // frame takes its copies from them rather than the files, then lets them go.
  void UseReadAhead(std::unique_ptr<PictureReader> reader) { readAhead = std::move(reader); }

  // Asks for the copy of a rectangle of a texture, to be made by the next MakeWanted.
  void Want(const std::shared_ptr<Texture>& texture, const PixelRect& source);
  void MakeWanted();
  // The surface's copy of a rectangle of a texture (made now if it was not wanted); no texture
  // (with an error log line, once per picture) when it cannot be made.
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
    PixelRect rect;  // the picture's rectangle in the texture
    std::uint64_t revision = 0;
    PixelRect held;  // the part of the texture the copy has
    std::unique_ptr<SurfaceTexture> copy;
    bool failed = false;
    bool wanted = false;
    long lastUsed = 0;
  };
  struct Job;
  // The entry of a picture, marked wanted when its copy is to be made (again).
  Entry* Find(const std::shared_ptr<Texture>& texture, PixelRect& source);
  void Prepare(Job& job);
  void MakeFromPixels(Job& job);
  void Finish(Job& job);

  Surface& surface;
  std::unordered_map<Key, Entry, KeyHash> entries;
  std::vector<std::pair<std::shared_ptr<Texture>, Entry*>> wanted;
  // Textures decoded whole for copies in this frame: their pixels are let go at its end.
  std::vector<std::weak_ptr<Texture>> decoded;
  long frame = 0;
  int uploads = 0;
  Workers workers;
  std::unique_ptr<PictureReader> readAhead;
};

}  // namespace engine::sdl
