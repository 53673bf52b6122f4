#pragma once

#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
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
  SDL_Texture* texture = nullptr;  // null for empty text
  int width = 0;
  int height = 0;
};

// Rendered text, one entry per text widget: the widget's picture is rendered again only
// when its raster (text, font, size, line spacing, alignment) changes. Entries of widgets that
// were not drawn for a while are freed.
class TextCache {
 public:
  TextCache(SDL_Renderer* renderer, FontCache& fonts) : renderer(renderer), fonts(fonts) {}
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  const RenderedText& Get(const void* owner, const TextRaster& raster);
  // Call after each drawn frame.
  void EndFrame();
  void Clear();

  int Renders() const { return renders; }  // how many times text was rasterised
  size_t Size() const { return entries.size(); }

 private:
  struct Entry {
    TextRaster raster;
    RenderedText rendered;
    long lastUsed = 0;
  };
  void Render(Entry& e);
  static SDL_Surface* RenderLines(TTF_Font* font, const TextRaster& raster);

  SDL_Renderer* renderer;
  FontCache& fonts;
  std::unordered_map<const void*, Entry> entries;
  long frame = 0;
  int renders = 0;
};

}  // namespace engine::sdl
