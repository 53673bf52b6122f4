#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/media/Texture.h"

namespace engine {

// Reads a PNG file's pixels row by row, from the top, holding two rows at a time rather than
// the whole picture: for cutting a few pictures out of a large sheet, or converting a picture
// as it is read. It reads what the game's art is cooked to, 8 bits a channel RGB or RGBA
// without interlacing (Readable); other PNG files are decoded whole (Texture). Damaged data
// ends the rows early, with the problem said.
class PngRows {
 public:
  // Whether the file is a PNG picture of a kind these rows read.
  static bool Readable(std::span<const std::uint8_t> file);

  // The bytes must outlive the reader.
  explicit PngRows(std::span<const std::uint8_t> file);
  ~PngRows();
  PngRows(const PngRows&) = delete;
  PngRows& operator=(const PngRows&) = delete;

  int Width() const { return width; }
  int Height() const { return height; }
  int Channels() const { return channels; }  // 3 for RGB, 4 for RGBA; 0 when not readable

  // The next row, Width() * Channels() bytes; null after the last row, or when the data is
  // damaged or the file not readable (Problem() then says what).
  const std::uint8_t* NextRow();
  const std::string& Problem() const { return problem; }

 private:
  // Inflates up to `size` bytes; how many it did (fewer when the data ends or is damaged, with
  // the problem noted).
  std::size_t Inflate(std::uint8_t* out, std::size_t size);
  bool NextDataChunk();
  const std::uint8_t* Fail(std::string what);

  std::span<const std::uint8_t> file;
  int width = 0, height = 0, channels = 0;
  int row = 0;
  std::size_t at = 0;  // where the next chunk starts
  struct Stream;
  std::unique_ptr<Stream> stream;
  // Rows as inflated, each a filter byte and then the row, undone as they are handed out.
  std::size_t rowBytes = 0;
  std::vector<std::uint8_t> batch;
  int batchRows = 0, rowsInBatch = 0, nextInBatch = 0;
  std::vector<std::uint8_t> above;  // the row above the batch, undone
  std::string problem;
};

// Reads a PNG file's rows down to the last one the rectangles need, handing each rectangle the
// part of every row it covers: sink(rectangle, row within it, pixels). Returns what is wrong
// with the file when its rows end early (the rest are not handed out); empty when all were
// read. The file must be Readable.
std::string ReadRectangles(
    std::span<const std::uint8_t> file, std::span<const PixelRect> rectangles,
    const std::function<void(std::size_t rectangle, int row, const std::uint8_t* pixels)>& sink);

}  // namespace engine
