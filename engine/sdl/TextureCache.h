#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {
class Texture;
}

namespace engine::sdl {

// The renderer's copies of engine textures. A texture is uploaded on first use and again
// when its pixels were applied anew (Texture::Revision); copies of textures the game has let
// go are freed by Sweep.
class TextureCache {
 public:
  explicit TextureCache(SDL_Renderer* renderer) : renderer(renderer) {}
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // Null (with an error log line, once per texture) when it cannot be uploaded.
  SDL_Texture* Get(const std::shared_ptr<Texture>& texture);
  void Sweep();
  // Frees every copy (after the renderer lost its textures).
  void Clear();
  size_t Size() const { return entries.size(); }
  int Uploads() const { return uploads; }

 private:
  struct Entry {
    std::weak_ptr<Texture> source;
    SDL_Texture* texture = nullptr;
    std::uint64_t revision = 0;
    bool failed = false;
  };
  bool Upload(Entry& e, const Texture& source);

  SDL_Renderer* renderer;
  std::unordered_map<const Texture*, Entry> entries;
  int uploads = 0;
};

}  // namespace engine::sdl
