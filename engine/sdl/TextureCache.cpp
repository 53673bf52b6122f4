#include "engine/sdl/TextureCache.h"

#include <algorithm>
#include <functional>

#include "engine/base/Log.h"
#include "engine/media/PngRows.h"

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

// The copies of one texture made in one frame.
struct TextureCache::Job {
  struct Copy {
    Entry* entry;
    std::unique_ptr<TextureBuilder> builder;
  };
  std::shared_ptr<Texture> texture;
  std::vector<Entry*> entries;
  std::vector<Copy> copies;  // those read from the file, row by row
  struct Ahead {
    Copy copy;
    const std::vector<std::uint8_t>* rows;
  };
  std::vector<Ahead> ahead;  // those whose rows were read ahead
  std::string problem;       // what was wrong with the file's data
  bool fromFile = false;

  // Reads the file's rows down to the last one a copy needs; may run on another thread.
  void ReadRows() {
    std::vector<PixelRect> rects;
    for (const Copy& c : copies) rects.push_back(c.entry->held);
    problem = ReadRectangles(texture->FileBytes(), rects,
                             [&](std::size_t i, int y, const std::uint8_t* pixels) {
                               copies[i].builder->Row(y, pixels);
                             });
  }
};

size_t TextureCache::KeyHash::operator()(const Key& k) const {
  size_t h = std::hash<const void*>()(k.texture);
  for (int v : {k.rect.x, k.rect.y, k.rect.width, k.rect.height})
    h = h * 1000003u ^ std::hash<int>()(v);
  return h;
}

void TextureCache::Clear() {
  entries.clear();
  wanted.clear();
  decoded.clear();
}

std::size_t TextureCache::Bytes() const {
  std::size_t bytes = 0;
  for (const auto& [key, e] : entries)
    if (e.copy) bytes += e.copy->Bytes();
  return bytes;
}

namespace {
// The part of the rectangle inside the texture.
PixelRect Inside(const Texture& texture, const PixelRect& r) {
  int x0 = std::clamp(r.x, 0, texture.Width()), y0 = std::clamp(r.y, 0, texture.Height());
  int x1 = std::clamp(r.x + r.width, x0, texture.Width());
  int y1 = std::clamp(r.y + r.height, y0, texture.Height());
  return {x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

PixelRect TextureCache::HeldRect(const Texture& texture, const PixelRect& source) {
  PixelRect inside = Inside(texture, source);
  if (inside.width <= 0 || inside.height <= 0) return {};
  const int w = texture.Width(), h = texture.Height();
  return inside == PixelRect{0, 0, w, h} ? inside : WithBorder(inside, w, h);
}

TextureCache::Entry* TextureCache::Find(const std::shared_ptr<Texture>& texture,
                                        PixelRect& source) {
  source = Inside(*texture, source);
  if (source.width <= 0 || source.height <= 0) return nullptr;

  Key key{texture.get(), source};
  auto it = entries.find(key);
  // The same address may come back for a new texture after the old one was freed.
  if (it != entries.end() && it->second.source.lock() != texture) {
    entries.erase(it);
    it = entries.end();
  }
  bool make = false;
  if (it == entries.end()) {
    it = entries.emplace(key, Entry{}).first;
    it->second.source = texture;
    it->second.rect = source;
    make = true;
  } else if (it->second.revision != texture->Revision()) {
    make = true;
  }
  Entry& e = it->second;
  e.lastUsed = frame;
  if (make && !e.wanted) {
    e.revision = texture->Revision();
    e.wanted = true;
    wanted.emplace_back(texture, &e);
  }
  return &e;
}

void TextureCache::Want(const std::shared_ptr<Texture>& texture, const PixelRect& source) {
  if (!texture) return;
  PixelRect rect = source;
  Find(texture, rect);
}

SurfacePicture TextureCache::Get(const std::shared_ptr<Texture>& texture, const PixelRect& wanted) {
  if (!texture) return {};
  PixelRect source = wanted;
  Entry* e = Find(texture, source);
  if (!e) return {};
  if (e->wanted) MakeWanted();
  if (!e->copy) return {};
  const PixelRect& h = e->held;
  return {e->copy.get(),
          {float(source.x - h.x) / h.width, float(source.y - h.y) / h.height},
          {float(source.x + source.width - h.x) / h.width,
           float(source.y + source.height - h.y) / h.height}};
}

void TextureCache::MakeWanted() {
  if (wanted.empty()) return;
  // One job per texture.
  std::vector<Job> jobs;
  std::unordered_map<const Texture*, size_t> jobOf;
  for (auto& [texture, entry] : wanted) {
    entry->wanted = false;
    auto [at, added] = jobOf.try_emplace(texture.get(), jobs.size());
    if (added) jobs.push_back(Job{texture, {}, {}, {}, {}, false});
    jobs[at->second].entries.push_back(entry);
  }
  wanted.clear();

  // Each texture's file read, and each picture read ahead converted, on a core of its own.
  std::vector<std::function<void()>> tasks;
  for (Job& job : jobs) {
    Prepare(job);
    if (!job.copies.empty()) tasks.push_back([&job] { job.ReadRows(); });
    for (Job::Ahead& a : job.ahead)
      tasks.push_back([&a, channels = job.texture->Channels()] {
        const std::size_t row = std::size_t(a.copy.entry->held.width) * channels;
        for (int y = 0; y < a.copy.entry->held.height; ++y)
          a.copy.builder->Row(y, a.rows->data() + y * row);
      });
  }
  workers.Run(tasks.size(), [&](std::size_t i) { tasks[i](); });
  for (Job& job : jobs) Finish(job);
}

void TextureCache::Prepare(Job& job) {
  Texture& texture = *job.texture;
  // A file with a transparent colour has alpha the rows do not carry: decoded whole.
  std::span<const std::uint8_t> file = texture.FileBytes();
  job.fromFile = PngRows::Readable(file) && (file[25] == 6 ? 4 : 3) == texture.Channels();
  const int most = surface.MaxTextureSide();
  for (Entry* e : job.entries) {
    e->copy.reset();
    e->held = HeldRect(texture, e->rect);
  }
  if (!job.fromFile) return MakeFromPixels(job);
  const auto format = texture.Channels() == 4 ? PixelData::Format::RGBA : PixelData::Format::RGB;
  std::vector<Entry*> tooLarge;
  for (Entry* e : job.entries) {
    if (e->held.width > most || e->held.height > most) {
      tooLarge.push_back(e);
      continue;
    }
    std::string error;
    std::unique_ptr<TextureBuilder> builder =
        surface.BeginTexture(format, e->held.width, e->held.height, error);
    if (!builder) {
      // Out of texture memory, say: the picture is left out and the game goes on.
      if (!e->failed) Log::Error("Cannot draw texture " + texture.Name() + ": " + error);
      e->failed = true;
      continue;
    }
    // Read ahead: its rows are here already, to be converted side by side with the reading.
    if (const std::vector<std::uint8_t>* rows =
            readAhead ? readAhead->Rows(job.texture, e->held) : nullptr) {
      job.ahead.push_back({{e, std::move(builder)}, rows});
      continue;
    }
    job.copies.push_back({e, std::move(builder)});
  }
  if (!tooLarge.empty()) {
    Job whole{job.texture, tooLarge, {}, {}, {}, false};
    MakeFromPixels(whole);
  }
}

// From the texture's decoded pixels: painted textures, files of other kinds, and pictures
// larger than the surface takes (drawn from a smaller copy).
void TextureCache::MakeFromPixels(Job& job) {
  Texture& texture = *job.texture;
  const int w = texture.Width(), h = texture.Height(), channels = texture.Channels();
  if (!texture.IsDecoded()) decoded.push_back(job.texture);
  const std::vector<std::uint8_t>& pixels = texture.Pixels();
  const int most = surface.MaxTextureSide();
  for (Entry* e : job.entries) {
    if (pixels.size() < std::size_t(w) * h * channels) {
      if (!e->failed) Log::Error("Cannot draw texture " + texture.Name() + ": it has no pixels");
      e->failed = true;
      continue;
    }
    const PixelRect& held = e->held;
    PixelData data;
    data.format = channels == 4 ? PixelData::Format::RGBA : PixelData::Format::RGB;
    data.width = held.width;
    data.height = held.height;
    data.pitch = w * channels;
    data.pixels = pixels.data() + (std::size_t(held.y) * w + held.x) * channels;
    std::vector<std::uint8_t> smaller;
    if (held.width > most || held.height > most) {
      int factor = (std::max(held.width, held.height) + most - 1) / most;
      int sw = 0, sh = 0;
      smaller = ShrunkBy(data, channels, factor, sw, sh);
      if (!e->failed)
        Log::Warning("Texture " + texture.Name() + " is " + std::to_string(held.width) + " x " +
                     std::to_string(held.height) + " pixels, more than the " +
                     std::to_string(most) + " the renderer takes: drawn from " +
                     std::to_string(sw) + " x " + std::to_string(sh));
      data.width = sw;
      data.height = sh;
      data.pitch = sw * channels;
      data.pixels = smaller.data();
    }
    std::string error;
    e->copy = surface.MakeTexture(data, error);
    if (!e->copy) {
      if (!e->failed) Log::Error("Cannot draw texture " + texture.Name() + ": " + error);
      e->failed = true;
      continue;
    }
    e->failed = false;
    ++uploads;
  }
}

void TextureCache::Finish(Job& job) {
  if (!job.problem.empty())
    Log::Error("Texture " + job.texture->Name() + " could not be decoded: " + job.problem);
  for (Job::Ahead& a : job.ahead) job.copies.push_back(std::move(a.copy));
  for (Job::Copy& c : job.copies) {
    std::string error;
    c.entry->copy = c.builder->Finish(error);
    if (!c.entry->copy) {
      if (!c.entry->failed) Log::Error("Cannot draw texture " + job.texture->Name() + ": " + error);
      c.entry->failed = true;
      continue;
    }
    c.entry->failed = false;
    ++uploads;
  }
}

void TextureCache::FreeReleased() {
  std::erase_if(entries, [](const auto& entry) { return entry.second.source.expired(); });
}

void TextureCache::EndFrame() {
  ++frame;
  std::erase_if(entries, [this](const auto& entry) {
    return entry.second.source.expired() || frame - entry.second.lastUsed > kKeepFrames;
  });
  readAhead.reset();
  // The copies have what was decoded for them: the texture decodes again if read.
  for (const std::weak_ptr<Texture>& weak : decoded)
    if (std::shared_ptr<Texture> t = weak.lock()) t->ForgetPixels();
  decoded.clear();
}

}  // namespace engine::sdl
