#include "engine/sdl/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/core/Log.h"
#include "engine/sdl/FontCache.h"

namespace engine::sdl {
namespace {
// Drawn frames an entry survives without being drawn (a panel closed for a moment keeps it).
constexpr long kKeepFrames = 600;

void Free(RenderedText& r) {
  if (r.texture) SDL_DestroyTexture(r.texture);
  r = {};
}
}  // namespace

TextCache::~TextCache() { Clear(); }

void TextCache::Clear() {
  for (auto& [owner, e] : entries) Free(e.rendered);
  entries.clear();
}

const RenderedText& TextCache::Get(const void* owner, const TextRaster& raster) {
  auto [it, added] = entries.try_emplace(owner);
  Entry& e = it->second;
  e.lastUsed = frame;
  if (added || !(e.raster == raster)) {
    e.raster = raster;
    Render(e);
  }
  return e.rendered;
}

void TextCache::Render(Entry& e) {
  Free(e.rendered);
  const TextRaster& r = e.raster;
  if (r.text.empty() || r.pixelSize <= 0) return;
  ++renders;
  TTF_Font* font = fonts.For(r.font, r.pixelSize, r.text);
  if (!font) return;
  TTF_SetFontWrappedAlign(font, r.align == LineAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                : r.align == LineAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                              : TTF_WRAPPED_ALIGN_LEFT);
  SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, r.text.c_str(), SDL_Color{255, 255, 255, 255},
                                                        static_cast<Uint32>(r.wrapWidth > 0 ? r.wrapWidth : 0));
  if (!surface) {
    Log::Error("Cannot render text \"" + r.text + "\": " + TTF_GetError());
    return;
  }
  e.rendered.texture = SDL_CreateTextureFromSurface(renderer, surface);
  e.rendered.width = surface->w;
  e.rendered.height = surface->h;
  SDL_FreeSurface(surface);
  if (!e.rendered.texture) {
    Log::Error(std::string("Cannot upload text: ") + SDL_GetError());
    e.rendered = {};
    return;
  }
  SDL_SetTextureBlendMode(e.rendered.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(e.rendered.texture, SDL_ScaleModeLinear);
}

void TextCache::EndFrame() {
  ++frame;
  for (auto it = entries.begin(); it != entries.end();) {
    if (frame - it->second.lastUsed > kKeepFrames) {
      Free(it->second.rendered);
      it = entries.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine::sdl
