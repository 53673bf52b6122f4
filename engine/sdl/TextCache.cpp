#include "engine/sdl/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/base/Log.h"
#include "engine/sdl/FontCache.h"

namespace engine::sdl {
namespace {
// Drawn frames an entry survives without being drawn (a panel closed for a moment keeps it).
constexpr long kKeepFrames = 600;

void Free(RenderedText& r) {
  if (r.texture) SDL_DestroyTexture(r.texture);
  r = {};
}

// The text's lines: split at each "\n", a "\r" before it dropped.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines(1);
  for (char c : text) {
    if (c == '\n') {
      if (!lines.back().empty() && lines.back().back() == '\r') lines.back().pop_back();
      lines.emplace_back();
    } else {
      lines.back().push_back(c);
    }
  }
  if (!lines.back().empty() && lines.back().back() == '\r') lines.back().pop_back();
  return lines;
}

// Lays a white line's coverage into the block. Lines set closer than their height overlap;
// the stronger coverage wins, so no line darkens another.
void MergeCoverage(const SDL_Surface& line, SDL_Surface& block, int x0, int y0) {
  for (int y = 0; y < line.h; ++y) {
    int by = y0 + y;
    if (by < 0 || by >= block.h) continue;
    const auto* src =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(line.pixels) + y * line.pitch);
    auto* dst = reinterpret_cast<Uint32*>(static_cast<Uint8*>(block.pixels) + by * block.pitch);
    for (int x = 0; x < line.w; ++x) {
      int bx = x0 + x;
      if (bx < 0 || bx >= block.w) continue;
      Uint32 a = src[x] >> 24;
      if (a > (dst[bx] >> 24)) dst[bx] = (a << 24) | 0x00FFFFFF;
    }
  }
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
  SDL_Surface* surface = RenderLines(font, r);
  if (!surface) return;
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

SDL_Surface* TextCache::RenderLines(TTF_Font* font, const TextRaster& r) {
  std::vector<std::string> lines = SplitLines(r.text);
  std::vector<SDL_Surface*> rendered(lines.size(), nullptr);
  int width = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    SDL_Surface* line =
        TTF_RenderUTF8_Blended(font, lines[i].c_str(), SDL_Color{255, 255, 255, 255});
    if (!line) {
      Log::Error("Cannot render text \"" + r.text + "\": " + TTF_GetError());
      continue;
    }
    rendered[i] = SDL_ConvertSurfaceFormat(line, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(line);
    if (rendered[i]) width = std::max(width, rendered[i]->w);
  }
  int lineHeight = static_cast<int>(std::lround(TTF_FontLineSkip(font) * r.lineSpacing));
  int height = static_cast<int>(lines.size() - 1) * lineHeight + TTF_FontHeight(font);
  SDL_Surface* out = nullptr;
  if (width > 0 && height > 0)
    out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (out) {
    SDL_FillRect(out, nullptr, 0x00FFFFFF);  // white, fully transparent
    float fraction = r.align == LineAlign::Left ? 0 : r.align == LineAlign::Center ? 0.5f : 1;
    for (size_t i = 0; i < lines.size(); ++i) {
      if (!rendered[i]) continue;
      int x = static_cast<int>(std::lround((width - rendered[i]->w) * fraction));
      MergeCoverage(*rendered[i], *out, x, static_cast<int>(i) * lineHeight);
    }
  }
  for (SDL_Surface* s : rendered)
    if (s) SDL_FreeSurface(s);
  return out;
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
