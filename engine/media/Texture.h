#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

enum class TextureFormat { RGB, RGBA };

// The longest side of a picture that the renderer draws (what phones' graphics take); larger
// pictures are refused rather than decoded.
inline constexpr int kLargestPictureSide = 8192;

// Bytes per pixel: 3 for RGB, 4 for RGBA.
int ChannelCount(TextureFormat format);

// A rectangle of whole pixels; x and y count from the top-left corner.
struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const PixelRect&) const = default;
};

// A picture in memory: width, height and 8-bit RGB or RGBA pixels, stored row by row from the
// top row down. A texture read from a PNG file keeps the file's bytes and decodes them on the
// first pixel access, so a headless run that never draws or reads pixels never decodes; until
// its pixels are written to, it can forget them again (ForgetPixels) and decode them anew when
// they are next read, so that the renderer's copy is the only one held.
// Pixel writes change the pixels at once; Apply() marks them as ready for drawing (the desktop
// backend uploads a texture again when its revision has moved).
class Texture {
 public:
  // An empty texture: every pixel zero (transparent black for RGBA).
  Texture(int width, int height, TextureFormat format, std::string name = "");

  // Reads the size and format from the PNG header only. Empty, with an error log line, when the
  // bytes are not a PNG picture, or one larger than kLargestPictureSide, or one that the decoder
  // must not be given (an empty first data chunk).
  static std::shared_ptr<Texture> FromPng(std::vector<std::uint8_t> pngBytes, std::string name);

  const std::string& Name() const { return name; }
  int Width() const { return width; }
  int Height() const { return height; }
  TextureFormat Format() const { return format; }
  int Channels() const { return ChannelCount(format); }
  // The pixels are in memory (always, for a texture not read from a file).
  bool IsDecoded() const { return decoded; }
  // Lets go of the decoded pixels when they are still as the file has them; true when done.
  // They are decoded again when next read.
  bool ForgetPixels();
  // The file's pixels could not be decoded (they read as zero); decodes first if need be.
  bool Unreadable() const;
  // The bytes of the decoded pixels in memory.
  std::size_t DecodedBytes() const { return decoded ? pixels.size() : 0; }
  // The PNG file the pixels come from (to be read another way than by decoding it whole);
  // none once they are written to, and for a texture made in memory. The bytes never change:
  // a reader on another thread keeps them by holding them.
  std::shared_ptr<const std::vector<std::uint8_t>> File() const { return file; }
  std::span<const std::uint8_t> FileBytes() const {
    return file ? std::span<const std::uint8_t>(*file) : std::span<const std::uint8_t>();
  }

  // All pixels, top row first.
  const std::vector<std::uint8_t>& Pixels() const;
  // The pixels of a rectangle, top row first, converted to the given format (RGBA from RGB gets
  // opaque alpha, RGB from RGBA drops it). Empty when the rectangle is not inside the texture.
  std::vector<std::uint8_t> ReadPixels(const PixelRect& rect) const;
  std::vector<std::uint8_t> ReadPixels(const PixelRect& rect, TextureFormat wanted) const;
  // Writes a rectangle of pixels given in the texture's format, top row first. False (and no
  // change) when the rectangle is not inside the texture or the data has the wrong size.
  bool WritePixels(const PixelRect& rect, std::span<const std::uint8_t> data);
  // Replaces every pixel.
  bool SetPixels(std::span<const std::uint8_t> data);
  void Apply() { ++revision; }
  std::uint64_t Revision() const { return revision; }

  // PNG file bytes of the current pixels (empty if encoding failed); SavePng writes them to a
  // file, replacing it, and is false with an error log line when that fails.
  std::vector<std::uint8_t> EncodePng() const;
  bool SavePng(const std::filesystem::path& file) const;

  // Mirrors rows top to bottom in place: for pixels whose rows count from the bottom.
  static void FlipVertically(std::span<std::uint8_t> pixels, int width, int height, int channels);

 private:
  void Decode() const;
  bool Contains(const PixelRect& rect) const;

  std::string name;
  int width = 0;
  int height = 0;
  TextureFormat format = TextureFormat::RGBA;
  mutable std::vector<std::uint8_t> pixels;
  // The PNG bytes the pixels come from, while they do.
  mutable std::shared_ptr<const std::vector<std::uint8_t>> file;
  mutable bool decoded = true;
  mutable bool undecodable = false;
  std::uint64_t revision = 0;
};

// The PNG facts that can be read without decoding: size and whether it has alpha.
struct PngHeader {
  int width = 0;
  int height = 0;
  bool hasAlpha = false;
};
// Walks every chunk; empty when the file is no sound PNG (with what is wrong in *problem).
std::optional<PngHeader> ReadPngHeader(std::span<const std::uint8_t> bytes,
                                       std::string* problem = nullptr);
// The size alone, from the first 24 bytes of the file; empty when they are not a PNG header.
std::optional<PixelRect> ReadPngSize(std::span<const std::uint8_t> firstBytes);
// "W x H pixels, larger than the renderer's 8192 x 8192" when a side is too long; else empty.
std::string PictureTooLarge(int width, int height);

}  // namespace engine
