#include "engine/sdl/TextureCache.h"

#include <SDL.h>

#include "engine/base/Log.h"
#include "engine/media/Texture.h"

namespace engine::sdl {

TextureCache::~TextureCache() { Clear(); }

void TextureCache::Clear() {
  for (auto& [key, e] : entries)
    if (e.texture) SDL_DestroyTexture(e.texture);
  entries.clear();
}

SDL_Texture* TextureCache::Get(const std::shared_ptr<Texture>& texture) {
  if (!texture) return nullptr;
  auto it = entries.find(texture.get());
  // The same address may come back for a new texture after the old one was freed.
  if (it != entries.end() && it->second.source.lock() != texture) {
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    entries.erase(it);
    it = entries.end();
  }
  if (it == entries.end()) {
    it = entries.emplace(texture.get(), Entry{texture, nullptr, texture->Revision(), false}).first;
    Upload(it->second, *texture);
  } else if (it->second.revision != texture->Revision() ||
             (!it->second.texture && !it->second.failed)) {
    it->second.revision = texture->Revision();
    Upload(it->second, *texture);
  }
  return it->second.texture;
}

bool TextureCache::Upload(Entry& e, const Texture& source) {
  const std::vector<std::uint8_t>& pixels = source.Pixels();
  int w = source.Width(), h = source.Height();
  bool rgba = source.Format() == TextureFormat::RGBA;
  if (w <= 0 || h <= 0 || pixels.size() < size_t(w) * h * source.Channels()) {
    if (!e.failed) Log::Error("Cannot draw texture " + source.Name() + ": it has no pixels");
    e.failed = true;
    return false;
  }
  if (e.texture) {
    int tw = 0, th = 0;
    SDL_QueryTexture(e.texture, nullptr, nullptr, &tw, &th);
    if (tw != w || th != h) {
      SDL_DestroyTexture(e.texture);
      e.texture = nullptr;
    }
  }
  if (!e.texture) {
    e.texture = SDL_CreateTexture(renderer, rgba ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24,
                                  SDL_TEXTUREACCESS_STATIC, w, h);
    if (!e.texture) {
      if (!e.failed) Log::Error("Cannot draw texture " + source.Name() + ": " + SDL_GetError());
      e.failed = true;
      return false;
    }
    SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
  }
  SDL_UpdateTexture(e.texture, nullptr, pixels.data(), w * source.Channels());
  e.failed = false;
  ++uploads;
  return true;
}

void TextureCache::Sweep() {
  for (auto it = entries.begin(); it != entries.end();) {
    if (it->second.source.expired()) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = entries.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine::sdl
