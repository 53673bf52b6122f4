/*
 * Finds an open typeface for a piece of text, trying the named font first and then the fallback
 * files in order. For gets a Face from ResourceFace or FallbackFace, has Open give it the wanted
 * pixel size, and lets Covers decide whether the text can be drawn with it. Faces stay for the
 * life of the cache, while their open sizes carry the frame of their last use, which EndFrame
 * checks to close those gone idle.
 */
#include "engine/sdl/FontCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <fstream>
#include <iterator>

#include "engine/base/Log.h"
#include "engine/media/FontData.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Utf8.h"

namespace engine::sdl {

std::vector<std::filesystem::path> FontCache::SystemFallbacks() {
  return {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
          "/usr/share/fonts/truetype/nanum/NanumGothic.ttf"};
}

FontCache::FontCache(const Resources* resources, std::vector<std::filesystem::path> fallbackFiles)
    : resources(resources), fallbackFiles(std::move(fallbackFiles)) {}

namespace {
// Drawn frames a size stays open without text rendered at it.
constexpr long kKeepFrames = 600;
}  // namespace

// The typefaces read straight from bytes that the faces own, so they are closed here, before the
// members holding those bytes are destroyed.
FontCache::~FontCache() {
  auto close = [](Face& f) {
    for (auto& [pixels, size] : f.sizes)
      if (size.font) TTF_CloseFont(size.font);
  };
  for (auto& [path, face] : faces) close(face);
  for (auto& f : fallbacks)
    if (f) close(*f);
}

void FontCache::EndFrame() {
  ++frame;
  auto sweep = [this](Face& f) {
    std::erase_if(f.sizes, [this](const auto& entry) {
      // A size last used in frame 10 is kept up to frame 610 and closed in frame 611.
      if (frame - entry.second.lastUsed <= kKeepFrames) return false;
      if (entry.second.font) TTF_CloseFont(entry.second.font);
      return true;
    });
  };
  for (auto& [path, face] : faces) sweep(face);
  for (auto& f : fallbacks)
    if (f) sweep(*f);
}

size_t FontCache::OpenSizes() const {
  size_t n = 0;
  for (const auto& [path, face] : faces) n += face.sizes.size();
  for (const auto& f : fallbacks)
    if (f) n += f->sizes.size();
  return n;
}

FontCache::Face& FontCache::ResourceFace(std::string_view path, bool warnIfMissing) {
  auto it = faces.find(path);
  if (it != faces.end()) return it->second;
  // The entry is made even when the font is missing, so a path is loaded only once. Map entries do
  // not move, so the reference survives later insertions.
  Face& face = faces[std::string(path)];
  face.label = std::string(path);
  if (!path.empty() && resources) face.resource = resources->LoadFont(path);
  face.usable = face.resource && !face.resource->Bytes().empty();
  if (!face.usable && warnIfMissing)
    Log::Warning("Font " + std::string(path) +
                 " not found; drawing its text with the fallback font");
  return face;
}

// The index must be below fallbackFiles.size(). The file is read whole on first use; one that
// cannot be read leaves an unusable face and is not tried again.
FontCache::Face& FontCache::FallbackFace(size_t index) {
  if (fallbacks.size() <= index) fallbacks.resize(index + 1);
  if (!fallbacks[index]) {
    auto face = std::make_unique<Face>();
    face->label = fallbackFiles[index].string();
    std::ifstream in(fallbackFiles[index], std::ios::binary);
    face->fileBytes.assign(std::istreambuf_iterator<char>(in), {});
    face->usable = !face->fileBytes.empty();
    fallbacks[index] = std::move(face);
  }
  return *fallbacks[index];
}

TTF_Font* FontCache::Open(Face& face, int pixelSize) {
  if (!face.usable) return nullptr;
  auto it = face.sizes.find(pixelSize);
  if (it != face.sizes.end()) {
    it->second.lastUsed = frame;
    return it->second.font;
  }
  const std::vector<std::uint8_t>& bytes = face.resource ? face.resource->Bytes() : face.fileBytes;
  // SDL_ttf reads from this memory for as long as the typeface is open, without a copy of its own.
  // The 1 below hands it the stream to close.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
  if (!font) {
    Log::Error("Cannot open font " + face.label + ": " + TTF_GetError());
    // One failure rules out the face at every size, so the error is not logged again for each
    // text.
    face.usable = false;
    return nullptr;
  }
  // Right-to-left text arrives shaped and in display order: lay every run out left to right.
  TTF_SetFontDirection(font, TTF_DIRECTION_LTR);
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  face.sizes[pixelSize] = {font, frame};
  return font;
}

bool FontCache::Covers(TTF_Font* font, std::string_view utf8) {
  for (char32_t cp : DecodeUtf8(utf8)) {
    // Spaces, line breaks and the invisible direction and joining marks need no glyph.
    if (cp <= 0x20 || (cp >= 0x200B && cp <= 0x200F) || cp == 0xFEFF ||
        (cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069))
      continue;
    if (!TTF_GlyphIsProvided32(font, cp)) return false;
  }
  return true;
}

TTF_Font* FontCache::For(std::string_view fontResource, int pixelSize, std::string_view utf8) {
  if (pixelSize < 1) pixelSize = 1;
  bool named = !fontResource.empty();
  TTF_Font* chosen = Open(ResourceFace(named ? fontResource : kDefaultFont, named), pixelSize);
  // Empty text counts as covered, so it gets the first font if that opens.
  if (chosen && Covers(chosen, utf8)) return chosen;
  for (size_t i = 0; i < fallbackFiles.size(); ++i) {
    TTF_Font* f = Open(FallbackFace(i), pixelSize);
    if (!f) continue;
    if (Covers(f, utf8)) return f;
    if (!chosen) chosen = f;  // better some letters than none
  }
  if (!chosen && !reportedNoFont) {
    Log::Error("No font to draw text with");
    reportedNoFont = true;
  }
  return chosen;
}

}  // namespace engine::sdl
