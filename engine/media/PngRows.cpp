#include "engine/media/PngRows.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

#include "engine/media/Texture.h"

namespace engine {
namespace {

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::size_t kFirstChunk = 33;  // after the signature and the header chunk

std::uint32_t BigEndian32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

// Undoes a row's filter in place; `up` is the row above, already undone (zeros above the
// first row). `step` is the bytes of a pixel.
template <int step>
void Unfilter(int filter, std::uint8_t* row, const std::uint8_t* up, std::size_t size) {
  switch (filter) {
    case 1:  // the left pixel
      for (std::size_t x = step; x < size; ++x) row[x] = std::uint8_t(row[x] + row[x - step]);
      break;
    case 2:  // the pixel above
      for (std::size_t x = 0; x < size; ++x) row[x] = std::uint8_t(row[x] + up[x]);
      break;
    case 3:  // their average
      for (std::size_t x = 0; x < step; ++x) row[x] = std::uint8_t(row[x] + (up[x] >> 1));
      for (std::size_t x = step; x < size; ++x)
        row[x] = std::uint8_t(row[x] + ((row[x - step] + up[x]) >> 1));
      break;
    case 4:  // whichever of left, above and above-left is nearest to left + above - above-left
      for (std::size_t x = 0; x < step; ++x) row[x] = std::uint8_t(row[x] + up[x]);
      for (std::size_t x = step; x < size; ++x) {
        int a = row[x - step], b = up[x], c = up[x - step];
        int pa = b - c, pb = a - c, pc = pa + pb;
        pa = pa < 0 ? -pa : pa;
        pb = pb < 0 ? -pb : pb;
        pc = pc < 0 ? -pc : pc;
        row[x] = std::uint8_t(row[x] + (pa <= pb && pa <= pc ? a : pb <= pc ? b : c));
      }
      break;
    default:  // none
      break;
  }
}

}  // namespace

struct PngRows::Stream {
  z_stream z{};
  bool open = false;
  ~Stream() {
    if (open) inflateEnd(&z);
  }
};

bool PngRows::Readable(std::span<const std::uint8_t> file) {
  if (file.size() < kFirstChunk || std::memcmp(file.data(), kSignature, 8) != 0 ||
      BigEndian32(file.data() + 8) != 13 || std::memcmp(file.data() + 12, "IHDR", 4) != 0)
    return false;
  std::uint32_t w = BigEndian32(file.data() + 16), h = BigEndian32(file.data() + 20);
  const std::uint8_t depth = file[24], colour = file[25], compression = file[26], filter = file[27],
                     interlace = file[28];
  return w > 0 && h > 0 && w <= std::uint32_t(kLargestPictureSide) &&
         h <= std::uint32_t(kLargestPictureSide) && depth == 8 && (colour == 2 || colour == 6) &&
         compression == 0 && filter == 0 && interlace == 0;
}

PngRows::PngRows(std::span<const std::uint8_t> bytes) : file(bytes) {
  if (!Readable(file)) {
    problem = "is not an 8-bit RGB or RGBA PNG picture without interlacing";
    return;
  }
  width = int(BigEndian32(file.data() + 16));
  height = int(BigEndian32(file.data() + 20));
  channels = file[25] == 6 ? 4 : 3;
  at = kFirstChunk;
  stream = std::make_unique<Stream>();
  // The data is a zlib stream; read raw, past its two-byte header, so that the check sum
  // of every byte is not worked out (a damaged stream still fails on its codes).
  if (inflateInit2(&stream->z, -15) != Z_OK) {
    Fail("cannot start reading its data");
    return;
  }
  stream->open = true;
  std::uint8_t header[2];
  for (std::uint8_t& byte : header) {
    if (stream->z.avail_in == 0 && !NextDataChunk()) {
      Fail("its data ends early");
      return;
    }
    byte = *stream->z.next_in++;
    --stream->z.avail_in;
  }
  // Deflate, a window of at most 32 KB, no preset dictionary, the header's own check.
  if ((header[0] & 0x0F) != 8 || (header[0] >> 4) > 7 || (header[1] & 0x20) != 0 ||
      (header[0] * 256 + header[1]) % 31 != 0) {
    Fail("its data is damaged");
    return;
  }
  const std::size_t size = std::size_t(width) * channels + 1;
  current.assign(size, 0);
  previous.assign(size, 0);
}

PngRows::~PngRows() = default;

const std::uint8_t* PngRows::Fail(std::string what) {
  if (problem.empty()) problem = std::move(what);
  row = height;  // no more rows
  return nullptr;
}

bool PngRows::NextDataChunk() {
  while (at + 12 <= file.size()) {
    std::uint32_t length = BigEndian32(file.data() + at);
    if (length > file.size() - at - 12) return false;
    const std::uint8_t* type = file.data() + at + 4;
    const std::size_t data = at + 8;
    at += 12 + std::size_t(length);
    if (std::memcmp(type, "IEND", 4) == 0) return false;
    if (std::memcmp(type, "IDAT", 4) == 0 && length > 0) {
      stream->z.next_in = const_cast<Bytef*>(file.data() + data);
      stream->z.avail_in = length;
      return true;
    }
  }
  return false;
}

bool PngRows::Inflate(std::uint8_t* out, std::size_t size) {
  z_stream& z = stream->z;
  z.next_out = out;
  z.avail_out = static_cast<uInt>(size);
  while (z.avail_out > 0) {
    if (z.avail_in == 0 && !NextDataChunk()) return Fail("its data ends early"), false;
    int result = inflate(&z, Z_NO_FLUSH);
    if (result == Z_STREAM_END && z.avail_out > 0) return Fail("its data ends early"), false;
    if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR)
      return Fail("its data is damaged"), false;
  }
  return true;
}

const std::uint8_t* PngRows::NextRow() {
  if (!stream || !stream->open || row >= height) return nullptr;
  std::swap(current, previous);
  if (!Inflate(current.data(), current.size())) return nullptr;
  const int filter = current[0];
  if (filter > 4) return Fail("a row has an unknown filter");
  const std::size_t size = current.size() - 1;
  if (channels == 4)
    Unfilter<4>(filter, current.data() + 1, previous.data() + 1, size);
  else
    Unfilter<3>(filter, current.data() + 1, previous.data() + 1, size);
  ++row;
  return current.data() + 1;
}

std::string ReadRectangles(std::span<const std::uint8_t> file,
                           std::span<const PixelRect> rectangles,
                           const std::function<void(std::size_t, int, const std::uint8_t*)>& sink) {
  PngRows rows(file);
  int last = 0;
  for (const PixelRect& r : rectangles) last = std::max(last, r.y + r.height);
  const int channels = rows.Channels();
  for (int y = 0; y < last; ++y) {
    const std::uint8_t* row = rows.NextRow();
    if (!row) return rows.Problem().empty() ? "its data ends early" : rows.Problem();
    for (std::size_t i = 0; i < rectangles.size(); ++i) {
      const PixelRect& r = rectangles[i];
      if (y >= r.y && y < r.y + r.height) sink(i, y - r.y, row + std::size_t(r.x) * channels);
    }
  }
  return {};
}

}  // namespace engine
