/*
 * Takes textures through encoding, lazy decoding, rectangle access and saving, and feeds FromPng
 * damaged or oversized files. Several tests edit PNG bytes at fixed offsets, which rely on the
 * encoder writing the signature, the header chunk, one data chunk and the end chunk in that order.
 * FromPng judges a file by its structure, and the pixels are decoded when Pixels is first called,
 * so some faults show at once and others only later. LogCapture collects the error lines that go
 * with a refusal.
 */
#include "engine/media/Texture.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/base/Log.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

// A picture where every pixel differs from its neighbours, so a shifted or mirrored copy shows.
std::vector<std::uint8_t> Pattern(int width, int height, int channels) {
  std::vector<std::uint8_t> pixels;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // At the largest size used here, 7 x 5, these values stay within a byte (6 * 40 + 4 = 244),
      // so the casts do not fold two pixels onto the same value.
      pixels.push_back(std::uint8_t(x * 40 + y));
      pixels.push_back(std::uint8_t(y * 50 + 7));
      pixels.push_back(std::uint8_t(x ^ (y * 3)));
      if (channels == 4) pixels.push_back(std::uint8_t(255 - x * 16 - y));
    }
  }
  return pixels;
}

class TextureRoundTrip : public testing::TestWithParam<TextureFormat> {};

TEST_P(TextureRoundTrip, PixelsSurvivePngEncodeAndDecode) {
  const TextureFormat format = GetParam();
  // Width and height differ so that swapping them would show.
  Texture texture(7, 5, format, "pattern");
  ASSERT_TRUE(texture.SetPixels(Pattern(7, 5, ChannelCount(format))));
  texture.Apply();

  std::vector<std::uint8_t> png = texture.EncodePng();
  ASSERT_FALSE(png.empty());
  auto decoded = Texture::FromPng(png, "decoded");
  ASSERT_NE(decoded, nullptr);
  // This has to come before the first Pixels call, which is what decodes the picture.
  EXPECT_FALSE(decoded->IsDecoded()) << "size and format come from the header alone";
  EXPECT_EQ(decoded->Width(), 7);
  EXPECT_EQ(decoded->Height(), 5);
  EXPECT_EQ(decoded->Format(), format);
  EXPECT_EQ(decoded->Pixels(), texture.Pixels());
  EXPECT_TRUE(decoded->IsDecoded());

  // The decoded pixels can go and come back from the file; once written to, they are the
  // texture's own.
  EXPECT_TRUE(decoded->ForgetPixels());
  EXPECT_FALSE(decoded->IsDecoded());
  // Forgetting frees the decoded copy, and the next Pixels call decodes the PNG again to the same
  // result.
  EXPECT_EQ(decoded->DecodedBytes(), 0u);
  EXPECT_EQ(decoded->Pixels(), texture.Pixels());
  // One zeroed pixel is enough to make the texture differ from its PNG. Forgetting the pixels now
  // would lose the write, so ForgetPixels has to refuse.
  ASSERT_TRUE(decoded->WritePixels({0, 0, 1, 1}, std::vector<std::uint8_t>(decoded->Channels())));
  EXPECT_FALSE(decoded->ForgetPixels());
  EXPECT_TRUE(decoded->IsDecoded());
  EXPECT_FALSE(texture.ForgetPixels()) << "a texture made in memory has no file to go back to";
}

INSTANTIATE_TEST_SUITE_P(Formats, TextureRoundTrip,
                         testing::Values(TextureFormat::RGB, TextureFormat::RGBA),
                         [](const auto& info) {
                           // The suffix becomes part of the test's name, where googletest accepts
                           // letters and digits but no punctuation such as a dash.
                           return info.param == TextureFormat::RGB ? "RGB" : "RGBA";
                         });

TEST(Texture, ReadsAndWritesRectangles) {
  Texture texture(4, 3, TextureFormat::RGBA);
  ASSERT_TRUE(texture.SetPixels(Pattern(4, 3, 4)));
  const std::vector<std::uint8_t> all = texture.Pixels();
  // Cuts one pixel out of the full copy: width 4 and four channels put pixel (3, 2) at byte (2 * 4
  // + 3) * 4 = 44, the last four of 48.
  auto pixel = [&](int x, int y) {
    return std::vector<std::uint8_t>(all.begin() + (y * 4 + x) * 4,
                                     all.begin() + (y * 4 + x) * 4 + 4);
  };

  std::vector<std::uint8_t> rect = texture.ReadPixels({1, 1, 2, 2});
  std::vector<std::uint8_t> expected;
  // Rectangles come back row by row, left to right, without gaps between the rows.
  for (auto [x, y] : {std::pair{1, 1}, {2, 1}, {1, 2}, {2, 2}}) {
    auto p = pixel(x, y);
    expected.insert(expected.end(), p.begin(), p.end());
  }
  EXPECT_EQ(rect, expected);

  // Asking for RGB from an RGBA texture drops the alpha byte and keeps the other three.
  std::vector<std::uint8_t> rgb = texture.ReadPixels({3, 2, 1, 1}, TextureFormat::RGB);
  const std::vector<std::uint8_t> corner = pixel(3, 2);
  EXPECT_EQ(rgb, (std::vector<std::uint8_t>(corner.begin(), corner.begin() + 3)));

  // The first runs past the right edge (3 + 2 > 4), the second past the last row (2 + 2 > 3), and
  // the others have a negative position or width. For the first two, 8 bytes is exactly the right
  // amount of data, so the refusal comes from the rectangle.
  for (PixelRect outside : {PixelRect{3, 0, 2, 1}, PixelRect{0, 2, 1, 2}, PixelRect{-1, 0, 1, 1},
                            PixelRect{0, 0, -1, 1}}) {
    EXPECT_TRUE(texture.ReadPixels(outside).empty()) << outside.x << "," << outside.y;
    EXPECT_FALSE(texture.WritePixels(outside, std::vector<std::uint8_t>(8, 1)));
  }
  // Two RGBA pixels need 8 bytes, and 7 are given.
  EXPECT_FALSE(texture.WritePixels({0, 0, 2, 1}, std::vector<std::uint8_t>(7, 1))) << "short data";
  EXPECT_EQ(texture.Pixels(), all) << "refused writes change nothing";

  // Two opaque red pixels, one above the other, so the write must step by whole texture rows.
  const std::vector<std::uint8_t> red = {255, 0, 0, 255, 255, 0, 0, 255};
  ASSERT_TRUE(texture.WritePixels({2, 0, 1, 2}, red));
  EXPECT_EQ(texture.ReadPixels({2, 0, 1, 2}), red);
  EXPECT_EQ(texture.ReadPixels({3, 0, 1, 1}), pixel(3, 0)) << "its neighbour is untouched";
  EXPECT_EQ(texture.ReadPixels({0, 0, 1, 1}, TextureFormat::RGBA), pixel(0, 0));

  // In the other direction the missing alpha is filled in as 255, fully opaque.
  Texture opaque(1, 1, TextureFormat::RGB);
  ASSERT_TRUE(opaque.SetPixels(std::vector<std::uint8_t>{1, 2, 3}));
  EXPECT_EQ(opaque.ReadPixels({0, 0, 1, 1}, TextureFormat::RGBA),
            (std::vector<std::uint8_t>{1, 2, 3, 255}));
}

TEST(Texture, FlipsRowsVertically) {
  std::vector<std::uint8_t> pixels = {1, 1, 2, 2, 3, 3};  // three rows of one two-channel pixel
  // With an odd number of rows the middle one stays where it is.
  Texture::FlipVertically(pixels, 1, 3, 2);
  EXPECT_EQ(pixels, (std::vector<std::uint8_t>{3, 3, 2, 2, 1, 1}));
}

TEST(Texture, SavesPngFiles) {
  testing_support::TempFolder folder;
  Texture texture(3, 2, TextureFormat::RGB);
  ASSERT_TRUE(texture.SetPixels(Pattern(3, 2, 3)));
  ASSERT_TRUE(texture.SavePng(folder / "shot.png"));
  ASSERT_TRUE(texture.SavePng(folder / "shot.png")) << "an earlier file is replaced";
  std::ifstream in(folder / "shot.png", std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
  // The file was saved twice, so equal bytes also show that the second save did not append to the
  // first.
  EXPECT_EQ(bytes, texture.EncodePng());

  LogCapture log;
  // Saving does not create missing folders: it returns false and logs one line.
  EXPECT_FALSE(texture.SavePng(folder / "missing-folder" / "shot.png"));
  EXPECT_EQ(log.Errors().size(), 1u);
}

TEST(Texture, RefusesBytesThatAreNoPng) {
  LogCapture log;
  EXPECT_EQ(Texture::FromPng({'n', 'o', 'p', 'e'}, "Texture/Broken"), nullptr);
  EXPECT_EQ(log.Errors(), std::vector<std::string>{"Texture Texture/Broken is not a PNG picture"});

  // A sound PNG header with broken data decodes to transparent pixels and an error line.
  Texture source(2, 2, TextureFormat::RGBA);
  std::vector<std::uint8_t> png = source.EncodePng();
  std::vector<std::uint8_t> scrambled = png;
  // Byte 41 is the first data byte: 33 for the signature and header chunk, 8 for the length and
  // type. The last 16 bytes are the check sum and the end chunk. The chunk structure stays whole,
  // so FromPng accepts the file.
  for (size_t i = 41; i < scrambled.size() - 16; ++i) scrambled[i] ^= 0x5A;  // inside IDAT
  log.Clear();
  auto damaged = Texture::FromPng(scrambled, "Texture/Damaged");
  ASSERT_NE(damaged, nullptr);
  // Decoding happens here, and so does the failure: 2 x 2 pixels of four zero bytes make 16. The
  // error count is therefore taken after this call.
  EXPECT_EQ(damaged->Pixels(), std::vector<std::uint8_t>(16, 0));
  EXPECT_EQ(log.Errors().size(), 1u);
}

TEST(Texture, RefusesChunksLongerThanTheFile) {
  // A cut file, and one whose data chunk claims gigabytes: the decoder would try to reserve
  // that much memory.
  Texture source(3, 2, TextureFormat::RGBA);
  std::vector<std::uint8_t> cut = source.EncodePng();
  // Removes the 12-byte end chunk, the data's check sum and its last 4 bytes, so the data chunk's
  // length now points past the end of the file.
  cut.resize(cut.size() - 20);
  std::vector<std::uint8_t> huge = source.EncodePng();
  // This is the highest byte of a four-byte length, so the chunk now claims more than 2.6 billion
  // bytes.
  huge[33] = 0x9d;  // length of the chunk after the header
  LogCapture log;
  EXPECT_EQ(Texture::FromPng(cut, "Texture/Cut"), nullptr);
  EXPECT_EQ(Texture::FromPng(huge, "Texture/Huge"), nullptr);
  EXPECT_EQ(log.Errors().size(), 2u);
}

// Pictures the decoder must not be given: one larger than the renderer draws (decoding would
// allocate it whole), and one whose data starts with an empty chunk (the decoder would copy it
// from a buffer it has not made yet).
TEST(Texture, RefusesPicturesTheDecoderMustNotBeGiven) {
  Texture source(3, 2, TextureFormat::RGBA);
  const std::vector<std::uint8_t> png = source.EncodePng();
  std::vector<std::uint8_t> wide = png;
  // The width is at bytes 16 to 19 with its high byte first: 0x2001 is 8193, one more than
  // allowed. The header's check sum is left as it was.
  wide[16] = 0;
  wide[17] = 0;
  wide[18] = 0x20;
  wide[19] = 0x01;  // 8193 pixels wide
  std::vector<std::uint8_t> emptyData = png;
  // A complete chunk without data: length zero, the type and the check sum.
  const std::uint8_t emptyChunk[] = {0, 0, 0, 0, 'I', 'D', 'A', 'T', 0x35, 0xAF, 0x06, 0x1E};
  // Byte 33 is right after the header chunk, so the empty chunk comes before the real data.
  emptyData.insert(emptyData.begin() + 33, std::begin(emptyChunk), std::end(emptyChunk));

  LogCapture log;
  EXPECT_EQ(Texture::FromPng(wide, "Texture/Wide"), nullptr);
  EXPECT_EQ(Texture::FromPng(emptyData, "Texture/EmptyData"), nullptr);
  EXPECT_EQ(log.Errors(),
            (std::vector<std::string>{
                "Texture Texture/Wide is 8193 x 2 pixels, larger than the 8192 x 8192 the "
                "renderer draws",
                "Texture Texture/EmptyData is not a PNG picture (its data starts empty)"}));

  // An empty data chunk after the first is harmless, and 8192 pixels is still drawn.
  std::vector<std::uint8_t> laterEmpty = png;
  // The end chunk takes the last 12 bytes, so the empty chunk lands between it and the real data.
  laterEmpty.insert(laterEmpty.end() - 12, std::begin(emptyChunk), std::end(emptyChunk));
  std::vector<std::uint8_t> widest = wide;
  // 0x2000 is 8192, exactly the limit. The data still belongs to a picture 3 pixels wide, which
  // does not matter here because the pixels are not asked for.
  widest[19] = 0x00;
  log.Clear();
  auto later = Texture::FromPng(laterEmpty, "Texture/LaterEmpty");
  ASSERT_NE(later, nullptr);
  EXPECT_EQ(later->Pixels(), source.Pixels());
  EXPECT_NE(Texture::FromPng(widest, "Texture/Widest"), nullptr);
  // The message is evaluated only when the expectation fails, so the first element is not read
  // from an empty list.
  EXPECT_TRUE(log.Errors().empty()) << log.Errors()[0];
}

}  // namespace
}  // namespace engine
