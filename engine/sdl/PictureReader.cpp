#include "engine/sdl/PictureReader.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "engine/media/PngRows.h"

namespace engine::sdl {

PictureReader::PictureReader(const std::vector<Wanted>& pictures) {
  std::unordered_map<const Texture*, std::size_t> fileOf;
  for (const Wanted& w : pictures) {
    if (!w.texture || w.rect.width <= 0 || w.rect.height <= 0) continue;
    std::shared_ptr<const std::vector<std::uint8_t>> bytes = w.texture->File();
    if (!bytes || !PngRows::Readable(*bytes)) continue;
    bool known = false;
    for (const auto& r : reads) known = known || (r->key == w.texture.get() && r->rect == w.rect);
    if (known) continue;
    auto [at, added] = fileOf.try_emplace(w.texture.get(), files.size());
    if (added) files.push_back({bytes, w.texture->Channels(), {}});
    reads.push_back(std::make_unique<Read>(Read{w.texture, w.texture.get(), w.rect, {}, false}));
    files[at->second].reads.push_back(reads.back().get());
  }
  // A file's rows and a texture's format disagree (a transparent colour in an RGB file): left
  // to the cache.
  std::erase_if(files, [](const File& f) { return f.channels != ((*f.bytes)[25] == 6 ? 4 : 3); });
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  const std::size_t count = std::min<std::size_t>(files.size(), cores);
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  // A page without threads reads them when they are needed.
  (void)count;
#else
  for (std::size_t i = 0; i < count; ++i) threads.emplace_back([this] { ReadFiles(); });
#endif
}

void PictureReader::ReadFiles() {
  for (std::size_t i = next++; i < files.size(); i = next++) {
    File& f = files[i];
    std::vector<PixelRect> rects;
    for (Read* r : f.reads) {
      rects.push_back(r->rect);
      r->pixels.resize(std::size_t(r->rect.width) * r->rect.height * f.channels);
    }
    std::string problem =
        ReadRectangles(*f.bytes, rects, [&](std::size_t k, int y, const std::uint8_t* pixels) {
          Read& r = *f.reads[k];
          std::size_t row = std::size_t(r.rect.width) * f.channels;
          std::memcpy(r.pixels.data() + std::size_t(y) * row, pixels, row);
        });
    // A damaged file is the cache's to read and name.
    for (Read* r : f.reads) r->complete = problem.empty();
  }
}

PictureReader::~PictureReader() {
  // Files not begun are left unread.
  next = files.size();
  for (std::thread& t : threads) t.join();
}

void PictureReader::Wait() {
  // A file no thread has begun yet is read here: on a busy machine the readers may not have
  // had a core yet, and this thread would only stand waiting for them. Without reader threads
  // (a page built without threads) the files are left to the texture cache.
  if (!threads.empty()) ReadFiles();
  for (std::thread& t : threads) t.join();
  threads.clear();
}

const std::vector<std::uint8_t>* PictureReader::Rows(const std::shared_ptr<Texture>& texture,
                                                     const PixelRect& rect) {
  Wait();
  for (const auto& r : reads)
    if (r->key == texture.get() && r->rect == rect && r->complete && r->texture.lock() == texture)
      return &r->pixels;
  return nullptr;
}

}  // namespace engine::sdl
