#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine {
class Resources;
class FontData;
}  // namespace engine

namespace engine::sdl {

// The typefaces text is drawn with, by font resource and pixel size (kDefaultFont for text
// that names no font). A font resource that is
// missing falls back to the first fallback file (a warning, once); text with letters the
// font lacks (Arabic presentation forms, Korean) is drawn with the first fallback that has
// them all.
class FontCache {
 public:
  // The font of texts that name none; without it, the first fallback file.
  static constexpr std::string_view kDefaultFont = "Fonts/DejaVuSans";

  // The font files tried when a resource is missing or lacks letters, in order.
  static std::vector<std::filesystem::path> SystemFallbacks();

  FontCache(const Resources* resources, std::vector<std::filesystem::path> fallbacks);
  ~FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  // Null only when no font at all can be opened (an error log line, once). The typeface is
  // good until the next EndFrame.
  TTF_Font* For(std::string_view fontResource, int pixelSize, std::string_view utf8);
  // After each drawn frame: sizes no text was rendered at for a while are closed with their
  // glyphs (after a resize, the window's old sizes).
  void EndFrame();
  // Typefaces open, one per font and size.
  size_t OpenSizes() const;

 private:
  struct Face {
    std::string label;
    std::shared_ptr<const FontData> resource;  // keeps the bytes the typefaces read
    std::vector<std::uint8_t> fileBytes;
    struct Size {
      TTF_Font* font = nullptr;
      long lastUsed = 0;
    };
    std::map<int, Size> sizes;
    bool usable = false;
  };
  Face& ResourceFace(std::string_view path, bool warnIfMissing);
  Face& FallbackFace(size_t index);
  TTF_Font* Open(Face& face, int pixelSize);
  static bool Covers(TTF_Font* font, std::string_view utf8);

  const Resources* resources;
  std::vector<std::filesystem::path> fallbackFiles;
  std::map<std::string, Face, std::less<>> faces;
  std::vector<std::unique_ptr<Face>> fallbacks;
  bool reportedNoFont = false;
  long frame = 0;
};

}  // namespace engine::sdl
