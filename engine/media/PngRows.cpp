#include "engine/media/PngRows.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/media/Texture.h"

namespace engine {
namespace {

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::size_t kFirstChunk = 33;  // after the signature and the header chunk
constexpr std::size_t kBatchBytes = 256 * 1024;

std::uint32_t BigEndian32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

#if defined(__SSE2__)
// The filters that chain each pixel to the one on its left, a pixel at a time with its
// channels side by side (16 bits each, so that the sums do not wrap), as libpng does.
template <int step>
__m128i LoadPixel(const std::uint8_t* p) {
  std::uint32_t v = 0;
  std::memcpy(&v, p, step);
  return _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(v)), _mm_setzero_si128());
}
template <int step>
void StorePixel(std::uint8_t* p, __m128i v) {
  std::uint32_t out = std::uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(v, v)));
  std::memcpy(p, &out, step);
}
__m128i Absolute(__m128i v) { return _mm_max_epi16(v, _mm_sub_epi16(_mm_setzero_si128(), v)); }
__m128i Choose(__m128i condition, __m128i yes, __m128i no) {
  return _mm_or_si128(_mm_and_si128(condition, yes), _mm_andnot_si128(condition, no));
}

template <int step>
void UnfilterPaeth(std::uint8_t* row, const std::uint8_t* up, std::size_t size) {
  // Left of the first pixel, a and c are zero: the prediction is the pixel above.
  __m128i a = _mm_setzero_si128(), b = _mm_setzero_si128(), c, d = _mm_setzero_si128();
  for (std::size_t x = 0; x + step <= size; x += step) {
    c = b;
    b = LoadPixel<step>(up + x);
    a = d;
    d = LoadPixel<step>(row + x);
    __m128i pa = _mm_sub_epi16(b, c), pb = _mm_sub_epi16(a, c);
    __m128i pc = Absolute(_mm_add_epi16(pa, pb));
    pa = Absolute(pa);
    pb = Absolute(pb);
    __m128i smallest = _mm_min_epi16(pc, _mm_min_epi16(pa, pb));
    // Ties go to a, then b, then c.
    __m128i nearest =
        Choose(_mm_cmpeq_epi16(smallest, pa), a, Choose(_mm_cmpeq_epi16(smallest, pb), b, c));
    d = _mm_and_si128(_mm_add_epi8(d, nearest), _mm_set1_epi16(0xFF));
    StorePixel<step>(row + x, d);
  }
}

template <int step>
void UnfilterAverage(std::uint8_t* row, const std::uint8_t* up, std::size_t size) {
  __m128i a = _mm_setzero_si128();
  for (std::size_t x = 0; x + step <= size; x += step) {
    __m128i b = LoadPixel<step>(up + x), d = LoadPixel<step>(row + x);
    a = _mm_and_si128(_mm_add_epi8(d, _mm_srli_epi16(_mm_add_epi16(a, b), 1)),
                      _mm_set1_epi16(0xFF));
    StorePixel<step>(row + x, a);
  }
}
#endif

// Undoes a row's filter in place; `up` is the row above, already undone (zeros above the
// first row). `step` is the bytes of a pixel.
template <int step>
void Unfilter(int filter, std::uint8_t* row, const std::uint8_t* up, std::size_t size) {
#if defined(__SSE2__)
  if (filter == 4) return UnfilterPaeth<step>(row, up, size);
  if (filter == 3) return UnfilterAverage<step>(row, up, size);
#endif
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
  rowBytes = std::size_t(width) * channels + 1;
  // Rows are inflated some at a time: zlib keeps a copy of the last 32 KB it wrote, so the
  // more it writes a call, the less of it is copied again.
  batchRows = int(std::clamp<std::size_t>(kBatchBytes / rowBytes, 1, std::size_t(height)));
  batch.assign(rowBytes * batchRows, 0);
  above.assign(rowBytes, 0);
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

std::size_t PngRows::Inflate(std::uint8_t* out, std::size_t size) {
  z_stream& z = stream->z;
  z.next_out = out;
  z.avail_out = static_cast<uInt>(size);
  while (z.avail_out > 0) {
    if (z.avail_in == 0 && !NextDataChunk()) {
      problem = "its data ends early";
      break;
    }
    int result = inflate(&z, Z_NO_FLUSH);
    if (result == Z_STREAM_END && z.avail_out > 0) {
      problem = "its data ends early";
      break;
    }
    if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR) {
      problem = "its data is damaged";
      break;
    }
  }
  return size - z.avail_out;
}

const std::uint8_t* PngRows::NextRow() {
  if (!stream || !stream->open || row >= height) return nullptr;
  if (nextInBatch == rowsInBatch) {
    if (!problem.empty()) return Fail(problem);
    // The last row of this batch is the one above the next.
    if (rowsInBatch > 0)
      std::memcpy(above.data(), batch.data() + (rowsInBatch - 1) * rowBytes, rowBytes);
    const int wanted = std::min(batchRows, height - row);
    rowsInBatch = int(Inflate(batch.data(), wanted * rowBytes) / rowBytes);
    nextInBatch = 0;
    if (rowsInBatch == 0) return Fail(problem);
  }
  std::uint8_t* current = batch.data() + nextInBatch * rowBytes;
  const std::uint8_t* previous = nextInBatch > 0 ? current - rowBytes : above.data();
  ++nextInBatch;
  const int filter = current[0];
  if (filter > 4) return Fail("a row has an unknown filter");
  if (channels == 4)
    Unfilter<4>(filter, current + 1, previous + 1, rowBytes - 1);
  else
    Unfilter<3>(filter, current + 1, previous + 1, rowBytes - 1);
  ++row;
  return current + 1;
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
