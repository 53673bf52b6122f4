#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/sdl/Surface.h"

typedef struct _TTF_Font TTF_Font;

namespace engine::sdl {

class FontCache;

enum class LineAlign { Left, Center, Right };

// What decides the pixels of a rendered text. Colour is not part of it: text is rendered
// white and tinted when drawn, so a fade never renders it again.
// Text is not wrapped (the game breaks its own lines); each line break starts a new line.
struct TextRaster {
  std::string text;  // UTF-8
  std::string font;  // font resource path
  int pixelSize = 0;
  float lineSpacing = 1;  // line height as a multiple of the font's own
  LineAlign align = LineAlign::Left;
  bool operator==(const TextRaster&) const = default;
};

struct RenderedText {
  const SurfaceTexture* texture = nullptr;  // null for empty text
  int width = 0;
  int height = 0;
};

// Rendered text, one entry per text widget: the widget's picture is rendered again only
// when its raster (text, font, size, line spacing, alignment) changes. It is kept as coverage
// (how much of each pixel the letters cover), drawn white and tinted. Entries of widgets that
// were not drawn for a while are freed.
class TextCache {
 public:
  TextCache(Surface& surface, FontCache& fonts) : surface(surface), fonts(fonts) {}
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  const RenderedText& Get(const void* owner, const TextRaster& raster);
  // Call after each drawn frame.
  void EndFrame();
  void Clear();

  int Renders() const { return renders; }  // how many times text was rasterised
  size_t Size() const { return entries.size(); }
  std::size_t Bytes() const;  // held by the rendered texts

 private:
  struct Entry {
    TextRaster raster;
    RenderedText rendered;
    std::unique_ptr<SurfaceTexture> texture;
    long lastUsed = 0;
  };
  void Render(Entry& e);
  // The coverage of the text's lines laid out in one block; empty when nothing shows.
  static std::vector<std::uint8_t> RenderLines(TTF_Font* font, const TextRaster& raster, int& width,
                                               int& height);

  Surface& surface;
  FontCache& fonts;
  std::unordered_map<const void*, Entry> entries;
  long frame = 0;
  int renders = 0;
};

}  // namespace engine::sdl
