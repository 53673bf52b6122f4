/*
 * Encodes generated pixels to PNG in memory with stb_image_write, then reads them back through
 * PngRows row by row. The generated pixels are the reference, so no picture files are needed. A
 * reader is drained with NextRow until it returns null, and Problem then tells a normal end, where
 * it is empty, from a refusal or damaged data.
 */
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <cstring>
#include <string>

#include "engine/media/PngRows.h"
#include "engine/media/Texture.h"

namespace engine {
namespace {

// Smooth runs and noise side by side, so the encoder picks every kind of row filter.
std::vector<std::uint8_t> Pattern(int width, int height, int channels) {
  std::vector<std::uint8_t> pixels;
  // A fixed seed gives the same noise on each run, so a failing row fails again.
  std::uint32_t noise = 12345;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      for (int c = 0; c < channels; ++c) {
        // The generator advances for smooth rows too, and its unsigned overflow simply wraps. Rows
        // 0, 3, 6 and so on take noise; the others take a ramp cut to its low byte.
        noise = noise * 1103515245u + 12345u;
        pixels.push_back(y % 3 == 0 ? std::uint8_t(noise >> 16) : std::uint8_t(x * 5 + y * c));
      }
  return pixels;
}

std::vector<std::uint8_t> Encode(int width, int height, int channels,
                                 const std::vector<std::uint8_t>& pixels) {
  std::vector<std::uint8_t> png;
  // The callback captures nothing, so the output vector travels through the library's context
  // pointer. The last argument is the row stride: rows lie close together without padding.
  stbi_write_png_to_func(
      [](void* out, void* data, int size) {
        auto* bytes = static_cast<std::uint8_t*>(data);
        static_cast<std::vector<std::uint8_t>*>(out)->insert(
            static_cast<std::vector<std::uint8_t>*>(out)->end(), bytes, bytes + size);
      },
      &png, width, height, channels, pixels.data(), width * channels);
  return png;
}

// Every filter undone for both pixel sizes: each forced on every row, and the encoder's own
// choice row by row.
TEST(PngRows, ReadsEveryRowAsTheWholeDecoderDoes) {
  for (int filter : {-1, 0, 1, 2, 3, 4})
    for (int channels : {3, 4}) {
      SCOPED_TRACE("filter " + std::to_string(filter) + ", " + std::to_string(channels) +
                   " channels");
      const int w = 37, h = 23;
      std::vector<std::uint8_t> pixels = Pattern(w, h, channels);
      // This is a global of the encoder. It goes back to -1, the encoder's own choice, before the
      // first ASSERT that could leave the test, so that later encodings are not forced.
      stbi_write_force_png_filter = filter;
      std::vector<std::uint8_t> png = Encode(w, h, channels, pixels);
      stbi_write_force_png_filter = -1;
      ASSERT_TRUE(PngRows::Readable(png));
      PngRows rows(png);
      EXPECT_EQ(rows.Width(), w);
      EXPECT_EQ(rows.Height(), h);
      EXPECT_EQ(rows.Channels(), channels);
      for (int y = 0; y < h; ++y) {
        const std::uint8_t* row = rows.NextRow();
        ASSERT_TRUE(row) << "row " << y << ": " << rows.Problem();
        // Row y starts at y * w * channels: with three channels, row 2 starts at byte 2 * 37 * 3 =
        // 222.
        EXPECT_EQ(std::memcmp(row, &pixels[std::size_t(y) * w * channels], w * channels), 0)
            << channels << " channels, row " << y;
      }
      EXPECT_FALSE(rows.NextRow()) << "no row after the last";
      EXPECT_EQ(rows.Problem(), "");
    }
}

TEST(PngRows, OtherKindsAreLeftToTheWholeDecoderAndDamageEndsTheRows) {
  std::vector<std::uint8_t> grey = Encode(4, 4, 1, Pattern(4, 4, 1));
  EXPECT_FALSE(PngRows::Readable(grey));
  PngRows greyRows(grey);
  EXPECT_FALSE(greyRows.NextRow());
  EXPECT_EQ(greyRows.Problem(), "is not an 8-bit RGB or RGBA PNG picture without interlacing");
  EXPECT_FALSE(PngRows::Readable(std::vector<std::uint8_t>{1, 2, 3}));

  std::vector<std::uint8_t> png = Encode(16, 16, 4, Pattern(16, 16, 4));
  // The data cut in half, its chunk's length with it: the first rows are read, then no more.
  std::uint32_t length =
      (std::uint32_t(png[33]) << 24 | png[34] << 16 | png[35] << 8 | png[36]) / 2;
  // The signature takes 8 bytes and the header chunk 25, so the data chunk starts at byte 33. Its
  // length and type take 8 more, and half of its data follows.
  std::vector<std::uint8_t> cut(png.begin(), png.begin() + 33 + 8 + length);
  cut.insert(cut.end(), 4, 0);  // where its check sum goes
  // The halved length is written back with its high byte first. Otherwise the chunk would claim
  // more bytes than the file has, which is a different fault from compressed data that stops
  // early.
  for (int i = 0; i < 4; ++i) cut[33 + i] = std::uint8_t(length >> (24 - 8 * i));
  PngRows rows(cut);
  int read = 0;
  while (rows.NextRow()) ++read;
  // How many rows half the data yields depends on the compression, so only the bounds are checked.
  EXPECT_GT(read, 0);
  EXPECT_LT(read, 16);
  EXPECT_EQ(rows.Problem(), "its data ends early");
}

}  // namespace
}  // namespace engine
