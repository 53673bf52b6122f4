/*
 * Rasterises text with SDL_ttf and keeps one picture per owner pointer. Get compares the owner's
 * stored raster with the one asked for; when they differ, Render has RenderLines lay the lines out
 * as a coverage block and turns that into a surface texture. Get stamps entries with the frame
 * counter that EndFrame advances, so entries age only as EndFrame is called.
 */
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

// The text's lines: split at each "\n", a "\r" before it dropped.
std::vector<std::string> SplitLines(const std::string& text) {
  // Starting with one line means the result is never empty, which RenderLines relies on when it
  // subtracts one from the count. "a\r\n\nb" gives "a", an empty line and "b".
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
void MergeCoverage(const SDL_Surface& line, std::vector<std::uint8_t>& block, int blockWidth,
                   int blockHeight, int x0, int y0) {
  for (int y = 0; y < line.h; ++y) {
    int by = y0 + y;
    if (by < 0 || by >= blockHeight) continue;
    const auto* src =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(line.pixels) + y * line.pitch);
    std::uint8_t* dst = &block[std::size_t(by) * blockWidth];
    for (int x = 0; x < line.w; ++x) {
      int bx = x0 + x;
      if (bx < 0 || bx >= blockWidth) continue;
      // ARGB8888 has alpha in the top byte, and for blended text alpha is how much of the pixel
      // the glyph covers.
      auto a = std::uint8_t(src[x] >> 24);
      if (a > dst[bx]) dst[bx] = a;
    }
  }
}
}  // namespace

TextCache::~TextCache() { Clear(); }

void TextCache::Clear() { entries.clear(); }

std::size_t TextCache::Bytes() const {
  std::size_t bytes = 0;
  for (const auto& [owner, e] : entries)
    if (e.texture) bytes += e.texture->Bytes();
  return bytes;
}

const RenderedText& TextCache::Get(const void* owner, const TextRaster& raster) {
  auto [it, added] = entries.try_emplace(owner);
  Entry& e = it->second;
  e.lastUsed = frame;
  if (added || !(e.raster == raster)) {
    // Stored before rendering, so a text that fails is not tried and logged again on each Get,
    // only once its raster changes or its entry is gone.
    e.raster = raster;
    Render(e);
  }
  return e.rendered;
}

void TextCache::Render(Entry& e) {
  // The rendered result holds a raw pointer into this texture, so both are cleared together; the
  // early returns below then leave an empty picture, not a dangling pointer.
  e.texture.reset();
  e.rendered = {};
  const TextRaster& r = e.raster;
  if (r.text.empty() || r.pixelSize <= 0) return;
  ++renders;
  TTF_Font* font = fonts.For(r.font, r.pixelSize, r.text);
  if (!font) return;
  int width = 0, height = 0;
  std::vector<std::uint8_t> coverage = RenderLines(font, r, width, height);
  if (coverage.empty()) return;
  PixelData data{PixelData::Format::Coverage, width, height, coverage.data(), width};
  std::string error;
  e.texture = surface.MakeTexture(data, error);
  if (!e.texture) {
    Log::Error("Cannot draw text \"" + r.text + "\": " + error);
    return;
  }
  e.rendered = {e.texture.get(), width, height};
}

std::vector<std::uint8_t> TextCache::RenderLines(TTF_Font* font, const TextRaster& r, int& width,
                                                 int& height) {
  std::vector<std::string> lines = SplitLines(r.text);
  std::vector<SDL_Surface*> rendered(lines.size(), nullptr);
  width = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    // An empty line has no surface but keeps its index, so it still takes up a line's height.
    if (lines[i].empty()) continue;
    SDL_Surface* line =
        TTF_RenderUTF8_Blended(font, lines[i].c_str(), SDL_Color{255, 255, 255, 255});
    if (!line) {
      Log::Error("Cannot render text \"" + r.text + "\": " + TTF_GetError());
      continue;
    }
    if (line->format->format != SDL_PIXELFORMAT_ARGB8888) {
      rendered[i] = SDL_ConvertSurfaceFormat(line, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(line);
    } else {
      rendered[i] = line;
    }
    if (rendered[i]) width = std::max(width, rendered[i]->w);
  }
  int lineHeight = static_cast<int>(std::lround(TTF_FontLineSkip(font) * r.lineSpacing));
  // The last line counts with the font's full height, not the line step: three lines with a step
  // of 30 and a font height of 34 make 2 * 30 + 34 = 94.
  height = static_cast<int>(lines.size() - 1) * lineHeight + TTF_FontHeight(font);
  std::vector<std::uint8_t> block;
  if (width > 0 && height > 0) {
    block.assign(std::size_t(width) * height, 0);
    float fraction = r.align == LineAlign::Left ? 0 : r.align == LineAlign::Center ? 0.5f : 1;
    for (size_t i = 0; i < lines.size(); ++i) {
      if (!rendered[i]) continue;
      int x = static_cast<int>(std::lround((width - rendered[i]->w) * fraction));
      MergeCoverage(*rendered[i], block, width, height, x, static_cast<int>(i) * lineHeight);
    }
  }
  for (SDL_Surface* s : rendered)
    if (s) SDL_FreeSurface(s);
  return block;
}

void TextCache::EndFrame() {
  ++frame;
  fonts.EndFrame();
  for (auto it = entries.begin(); it != entries.end();) {
    // An entry last drawn in frame 0 is kept while the counter reads 600 and erased when it
    // reaches 601.
    if (frame - it->second.lastUsed > kKeepFrames) {
      it = entries.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine::sdl
