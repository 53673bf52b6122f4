#include "engine/sdl/TextureCache.h"

#include <algorithm>
#include <functional>

#include "engine/base/Log.h"

namespace engine::sdl {
namespace {

// Drawn frames a copy survives without being drawn: a figure's other faces, a panel closed for
// a moment. Seconds of animation, not of reading: a still screen draws no frames.
constexpr long kKeepFrames = 600;

// The rectangle with a pixel more on each side, inside the texture.
PixelRect WithBorder(const PixelRect& r, int width, int height) {
  int x0 = std::max(0, r.x - 1), y0 = std::max(0, r.y - 1);
  int x1 = std::min(width, r.x + r.width + 1), y1 = std::min(height, r.y + r.height + 1);
  return {x0, y0, x1 - x0, y1 - y0};
}

// Every `factor` x `factor` block of pixels averaged into one.
std::vector<std::uint8_t> ShrunkBy(const PixelData& d, int channels, int factor, int& w, int& h) {
  w = (d.width + factor - 1) / factor;
  h = (d.height + factor - 1) / factor;
  std::vector<std::uint8_t> out(std::size_t(w) * h * channels);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int c = 0; c < channels; ++c) {
        int sum = 0, n = 0;
        for (int sy = y * factor; sy < std::min(d.height, (y + 1) * factor); ++sy)
          for (int sx = x * factor; sx < std::min(d.width, (x + 1) * factor); ++sx, ++n)
            sum += d.pixels[std::size_t(sy) * d.pitch + std::size_t(sx) * channels + c];
        out[(std::size_t(y) * w + x) * channels + c] = std::uint8_t((sum + n / 2) / n);
      }
  return out;
}

}  // namespace

size_t TextureCache::KeyHash::operator()(const Key& k) const {
  size_t h = std::hash<const void*>()(k.texture);
  for (int v : {k.rect.x, k.rect.y, k.rect.width, k.rect.height})
    h = h * 1000003u ^ std::hash<int>()(v);
  return h;
}

void TextureCache::Clear() {
  entries.clear();
  decoded.clear();
}

std::size_t TextureCache::Bytes() const {
  std::size_t bytes = 0;
  for (const auto& [key, e] : entries)
    if (e.copy) bytes += e.copy->Bytes();
  return bytes;
}

SurfacePicture TextureCache::Get(const std::shared_ptr<Texture>& texture, const PixelRect& wanted) {
  if (!texture) return {};
  // The part of the rectangle inside the texture.
  int x0 = std::clamp(wanted.x, 0, texture->Width()),
      y0 = std::clamp(wanted.y, 0, texture->Height());
  int x1 = std::clamp(wanted.x + wanted.width, x0, texture->Width());
  int y1 = std::clamp(wanted.y + wanted.height, y0, texture->Height());
  PixelRect source{x0, y0, x1 - x0, y1 - y0};
  if (source.width <= 0 || source.height <= 0) return {};

  Key key{texture.get(), source};
  auto it = entries.find(key);
  // The same address may come back for a new texture after the old one was freed.
  if (it != entries.end() && it->second.source.lock() != texture) {
    entries.erase(it);
    it = entries.end();
  }
  if (it == entries.end()) {
    it = entries.emplace(key, Entry{}).first;
    it->second.source = texture;
    it->second.revision = texture->Revision();
    Make(it->second, texture, source);
  } else if (it->second.revision != texture->Revision()) {
    it->second.revision = texture->Revision();
    Make(it->second, texture, source);
  }
  Entry& e = it->second;
  e.lastUsed = frame;
  if (!e.copy) return {};
  const PixelRect& h = e.held;
  return {e.copy.get(),
          {float(source.x - h.x) / h.width, float(source.y - h.y) / h.height},
          {float(source.x + source.width - h.x) / h.width,
           float(source.y + source.height - h.y) / h.height}};
}

void TextureCache::Make(Entry& e, const std::shared_ptr<Texture>& shared, const PixelRect& source) {
  Texture& texture = *shared;
  e.copy.reset();
  const int w = texture.Width(), h = texture.Height(), channels = texture.Channels();
  const bool whole = source == PixelRect{0, 0, w, h};
  const PixelRect held = whole ? source : WithBorder(source, w, h);
  if (!texture.IsDecoded()) decoded.push_back(shared);
  const std::vector<std::uint8_t>& pixels = texture.Pixels();
  if (pixels.size() < std::size_t(w) * h * channels) {
    if (!e.failed) Log::Error("Cannot draw texture " + texture.Name() + ": it has no pixels");
    e.failed = true;
    return;
  }
  PixelData data;
  data.format = channels == 4 ? PixelData::Format::RGBA : PixelData::Format::RGB;
  data.width = held.width;
  data.height = held.height;
  data.pitch = w * channels;
  data.pixels = pixels.data() + (std::size_t(held.y) * w + held.x) * channels;

  // Larger than the surface takes: drawn from a smaller copy, a little softer.
  std::vector<std::uint8_t> smaller;
  const int most = surface.MaxTextureSide();
  if (held.width > most || held.height > most) {
    int factor = (std::max(held.width, held.height) + most - 1) / most;
    int sw = 0, sh = 0;
    smaller = ShrunkBy(data, channels, factor, sw, sh);
    if (!e.failed)
      Log::Warning("Texture " + texture.Name() + " is " + std::to_string(held.width) + " x " +
                   std::to_string(held.height) + " pixels, more than the " + std::to_string(most) +
                   " the renderer takes: drawn from " + std::to_string(sw) + " x " +
                   std::to_string(sh));
    data.width = sw;
    data.height = sh;
    data.pitch = sw * channels;
    data.pixels = smaller.data();
  }
  std::string error;
  e.copy = surface.MakeTexture(data, error);
  e.held = held;
  if (!e.copy) {
    // Out of texture memory, say: the picture is left out and the game goes on.
    if (!e.failed) Log::Error("Cannot draw texture " + texture.Name() + ": " + error);
    e.failed = true;
    return;
  }
  e.failed = false;
  ++uploads;
}

void TextureCache::FreeReleased() {
  std::erase_if(entries, [](const auto& entry) { return entry.second.source.expired(); });
}

void TextureCache::EndFrame() {
  ++frame;
  std::erase_if(entries, [this](const auto& entry) {
    return entry.second.source.expired() || frame - entry.second.lastUsed > kKeepFrames;
  });
  // The copies have what was decoded for them: the texture decodes again if read.
  for (const std::weak_ptr<Texture>& weak : decoded)
    if (std::shared_ptr<Texture> t = weak.lock()) t->ForgetPixels();
  decoded.clear();
}

}  // namespace engine::sdl
