/*
 * Keeps a picture as PNG bytes, as decoded pixels or as both, and moves between them on demand.
 * FromPng only walks the file's chunks through ReadPngHeader; Pixels, ReadPixels, WritePixels,
 * Unreadable and EncodePng call Decode before they touch the pixels. The members file, decoded and
 * undecodable carry that state: a write or a failed decode drops the file, after which
 * ForgetPixels refuses, since the pixels could not be made again.
 */
#include "engine/media/Texture.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstring>
#include <fstream>

#include "engine/base/Log.h"

namespace engine {

namespace {

constexpr int maxSide = kLargestPictureSide;

std::uint32_t ReadBigEndian32(const std::uint8_t* bytes) {
  return (std::uint32_t(bytes[0]) << 24) | (std::uint32_t(bytes[1]) << 16) |
         (std::uint32_t(bytes[2]) << 8) | std::uint32_t(bytes[3]);
}

size_t PixelBytes(int width, int height, TextureFormat format) {
  return size_t(width) * size_t(height) * size_t(ChannelCount(format));
}

}  // namespace

int ChannelCount(TextureFormat format) { return format == TextureFormat::RGB ? 3 : 4; }

std::optional<PixelRect> ReadPngSize(std::span<const std::uint8_t> bytes) {
  static const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // The first chunk has its length at 8, type at 12, width at 16 and height at 20; testing for 24
  // bytes first keeps these reads inside the data.
  if (bytes.size() < 24 || std::memcmp(bytes.data(), signature, 8) != 0 ||
      std::memcmp(bytes.data() + 12, "IHDR", 4) != 0 || ReadBigEndian32(bytes.data() + 8) != 13) {
    return std::nullopt;
  }
  std::uint32_t width = ReadBigEndian32(bytes.data() + 16);
  std::uint32_t height = ReadBigEndian32(bytes.data() + 20);
  if (width == 0 || height == 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF) return std::nullopt;
  return PixelRect{0, 0, static_cast<int>(width), static_cast<int>(height)};
}

// Phrased to follow "is ", as ReadPngHeader uses it. A side of 8192 passes and 8193 is refused.
std::string PictureTooLarge(int width, int height) {
  if (width <= maxSide && height <= maxSide) return {};
  return std::to_string(width) + " x " + std::to_string(height) + " pixels, larger than the " +
         std::to_string(maxSide) + " x " + std::to_string(maxSide) + " the renderer draws";
}

std::optional<PngHeader> ReadPngHeader(std::span<const std::uint8_t> bytes, std::string* problem) {
  auto fail = [&](const char* what) -> std::optional<PngHeader> {
    if (problem != nullptr) *problem = what;
    return std::nullopt;
  };
  std::optional<PixelRect> size = ReadPngSize(bytes);
  // 33 bytes take in the signature (8) and the whole first chunk: length 4, type 4, header data
  // 13, checksum 4. The colour type at 25 and the walk from 33 rely on it.
  if (!size || bytes.size() < 33) return fail("is not a PNG picture");
  if (std::string tooLarge = PictureTooLarge(size->width, size->height); !tooLarge.empty()) {
    if (problem != nullptr) *problem = "is " + tooLarge;
    return std::nullopt;
  }
  PngHeader header;
  header.width = size->width;
  header.height = size->height;
  std::uint8_t colourType = bytes[25];
  header.hasAlpha = colourType == 4 || colourType == 6;
  // Walk every chunk: a chunk that claims more bytes than the file holds would make the decoder
  // reserve that much memory, so such a file is not a picture. A palette or grey picture has
  // alpha when a transparency chunk comes before the data.
  bool seenData = false;
  size_t at = 33;
  for (;;) {
    if (at + 12 > bytes.size()) return fail("is not a PNG picture");
    std::uint32_t length = ReadBigEndian32(bytes.data() + at);
    // The subtraction cannot wrap, because the test above made sure of the 12 bytes for length,
    // type and checksum. In a 100-byte file a chunk at 33 may hold at most 55 bytes.
    if (length > bytes.size() - at - 12) return fail("is not a PNG picture");
    const char* type = reinterpret_cast<const char*>(bytes.data() + at + 4);
    if (std::memcmp(type, "IEND", 4) == 0) break;
    if (std::memcmp(type, "IDAT", 4) == 0) {
      // The decoder copies an empty first data chunk from a buffer it has not made yet.
      if (!seenData && length == 0) return fail("is not a PNG picture (its data starts empty)");
      seenData = true;
    }
    if (!seenData && std::memcmp(type, "tRNS", 4) == 0) header.hasAlpha = true;
    at += 12 + size_t(length);
  }
  return header;
}

// The buffer is sized from the clamped members, not the arguments: a width of -5 becomes 0 and
// 10000 becomes 8192. This needs width and height to be declared before pixels, since members are
// initialised in declaration order.
Texture::Texture(int width, int height, TextureFormat format, std::string name)
    : name(std::move(name)),
      width(std::clamp(width, 0, maxSide)),
      height(std::clamp(height, 0, maxSide)),
      format(format),
      pixels(PixelBytes(this->width, this->height, format), 0) {}

std::shared_ptr<Texture> Texture::FromPng(std::vector<std::uint8_t> pngBytes, std::string name) {
  std::string problem;
  std::optional<PngHeader> header = ReadPngHeader(pngBytes, &problem);
  if (!header) {
    Log::Error("Texture " + name + " " + problem);
    return nullptr;
  }
  // Made 0 x 0 so that the constructor reserves no pixels; the real size is set afterwards, and
  // decoded = false sends the first reader to Decode.
  auto texture = std::make_shared<Texture>(
      0, 0, header->hasAlpha ? TextureFormat::RGBA : TextureFormat::RGB, std::move(name));
  texture->width = header->width;
  texture->height = header->height;
  texture->pixels.clear();
  texture->file = std::make_shared<const std::vector<std::uint8_t>>(std::move(pngBytes));
  texture->decoded = false;
  return texture;
}

void Texture::Decode() const {
  if (decoded) return;
  // Set before the attempt, so that a failed decode is not repeated at every read.
  decoded = true;
  int decodedWidth = 0;
  int decodedHeight = 0;
  int fileChannels = 0;
  // Asking for Channels() makes stb expand grey and palette pictures to RGB or RGBA, so the result
  // matches format whatever the file stores.
  stbi_uc* bytes = stbi_load_from_memory(file->data(), static_cast<int>(file->size()),
                                         &decodedWidth, &decodedHeight, &fileChannels, Channels());
  const size_t size = PixelBytes(width, height, format);
  if (bytes == nullptr) {
    Log::Error("Texture " + name + " could not be decoded: " + stbi_failure_reason());
    undecodable = true;
    pixels.assign(size, 0);
    file.reset();  // no use trying again
    return;
  }
  if (decodedWidth == width && decodedHeight == height) {
    pixels.assign(bytes, bytes + size);
  } else {
    Log::Error("Texture " + name + " could not be decoded: size differs from its header");
    undecodable = true;
    pixels.assign(size, 0);
    file.reset();
  }
  stbi_image_free(bytes);
}

bool Texture::ForgetPixels() {
  if (!file || !decoded) return false;
  // Swapping with an empty vector gives the memory back, where clear() would keep the capacity. A
  // reference got from Pixels() earlier sees an empty vector until the next Decode.
  std::vector<std::uint8_t>().swap(pixels);
  decoded = false;
  return true;
}

const std::vector<std::uint8_t>& Texture::Pixels() const {
  Decode();
  return pixels;
}

// Compares with a difference because rect.x + rect.width could overflow an int. In a texture 100
// wide, a rectangle 30 wide may start at 70 at most; an empty rectangle at the edge counts as
// inside.
bool Texture::Contains(const PixelRect& rect) const {
  return rect.x >= 0 && rect.y >= 0 && rect.width >= 0 && rect.height >= 0 &&
         rect.x <= width - rect.width && rect.y <= height - rect.height;
}

bool Texture::Unreadable() const {
  Decode();
  return undecodable;
}

std::vector<std::uint8_t> Texture::ReadPixels(const PixelRect& rect) const {
  return ReadPixels(rect, format);
}

std::vector<std::uint8_t> Texture::ReadPixels(const PixelRect& rect, TextureFormat wanted) const {
  if (!Contains(rect)) return {};
  Decode();
  const int from = Channels();
  const int to = ChannelCount(wanted);
  std::vector<std::uint8_t> result(PixelBytes(rect.width, rect.height, wanted));
  std::uint8_t* out = result.data();
  for (int row = 0; row < rect.height; ++row) {
    const std::uint8_t* in = pixels.data() + (size_t(rect.y + row) * width + rect.x) * from;
    if (from == to) {
      std::memcpy(out, in, size_t(rect.width) * from);
      out += size_t(rect.width) * to;
      continue;
    }
    // Only 3 to 4 or 4 to 3 channels gets here; stepping by from skips the alpha that RGB has no
    // room for.
    for (int column = 0; column < rect.width; ++column, in += from, out += to) {
      out[0] = in[0];
      out[1] = in[1];
      out[2] = in[2];
      if (to == 4) out[3] = 255;
    }
  }
  return result;
}

bool Texture::WritePixels(const PixelRect& rect, std::span<const std::uint8_t> data) {
  if (!Contains(rect) || data.size() != PixelBytes(rect.width, rect.height, format)) return false;
  // Must come before the file is dropped: the pixels outside the rectangle still have to be taken
  // from it.
  Decode();
  // From now on the pixels are this texture's own, not the file's.
  file.reset();
  const size_t rowBytes = size_t(rect.width) * Channels();
  for (int row = 0; row < rect.height; ++row) {
    std::memcpy(pixels.data() + (size_t(rect.y + row) * width + rect.x) * Channels(),
                data.data() + row * rowBytes, rowBytes);
  }
  return true;
}

bool Texture::SetPixels(std::span<const std::uint8_t> data) {
  return WritePixels(PixelRect{0, 0, width, height}, data);
}

std::vector<std::uint8_t> Texture::EncodePng() const {
  if (width == 0 || height == 0) return {};
  Decode();
  std::vector<std::uint8_t> png;
  // stb takes a plain function pointer, so the lambda captures nothing and reaches the vector
  // through context.
  auto append = [](void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
  };
  if (stbi_write_png_to_func(append, &png, width, height, Channels(), pixels.data(),
                             width * Channels()) == 0) {
    return {};
  }
  return png;
}

bool Texture::SavePng(const std::filesystem::path& file) const {
  // Encoding comes before opening, so a failure here leaves an existing file as it was.
  std::vector<std::uint8_t> png = EncodePng();
  if (png.empty()) {
    Log::Error("Texture " + name + " could not be encoded as PNG");
    return false;
  }
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  out.close();
  // Checked after close(), which flushes the buffer, so that a late write error counts too.
  if (!out) {
    Log::Error("Texture " + name + " could not be written to " + file.string());
    return false;
  }
  return true;
}

void Texture::FlipVertically(std::span<std::uint8_t> pixels, int width, int height, int channels) {
  const size_t rowBytes = size_t(width) * channels;
  if (pixels.size() < rowBytes * height) return;
  std::vector<std::uint8_t> swap(rowBytes);
  // Of 5 rows, 0 and 4 then 1 and 3 are swapped, and row 2 stays.
  for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
    std::uint8_t* a = pixels.data() + top * rowBytes;
    std::uint8_t* b = pixels.data() + bottom * rowBytes;
    std::memcpy(swap.data(), a, rowBytes);
    std::memcpy(a, b, rowBytes);
    std::memcpy(b, swap.data(), rowBytes);
  }
}

}  // namespace engine
