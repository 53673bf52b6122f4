#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "engine/media/Texture.h"

namespace engine::sdl {

// Pictures read from their PNG files ahead of need, on threads of its own: the first frame's,
// while SDL starts and the window opens. Each texture's file is read once, for all of its
// rectangles; files the row reader does not take are left for the texture cache.
class PictureReader {
 public:
  struct Wanted {
    std::shared_ptr<Texture> texture;
    PixelRect rect;  // as the texture cache holds it (TextureCache::HeldRect)
  };

  // Starts reading at once.
  explicit PictureReader(const std::vector<Wanted>& pictures);
  // Waits for the files begun; the rest are not read.
  ~PictureReader();
  PictureReader(const PictureReader&) = delete;
  PictureReader& operator=(const PictureReader&) = delete;

  // The pixels read for that rectangle of that texture, rows from the top in the texture's
  // format; null when it was not read (not asked for, or its file's data ended early). Waits
  // for the reading to end.
  const std::vector<std::uint8_t>* Rows(const std::shared_ptr<Texture>& texture,
                                        const PixelRect& rect);

 private:
  struct Read {
    std::weak_ptr<Texture> texture;
    const Texture* key;
    PixelRect rect;
    std::vector<std::uint8_t> pixels;
    bool complete = false;
  };
  // One texture's file and the rectangles read from it.
  struct File {
    std::shared_ptr<const std::vector<std::uint8_t>> bytes;
    int channels = 0;
    std::vector<Read*> reads;
  };
  // Reads files no thread has begun, then waits for the others.
  void Wait();
  void ReadFiles();

  std::vector<std::unique_ptr<Read>> reads;
  std::vector<File> files;
  std::atomic<std::size_t> next = 0;
  std::vector<std::thread> threads;
};

}  // namespace engine::sdl
