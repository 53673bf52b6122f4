/*
 * Checks which pixels TextureCache copies to the renderer, when it copies them and when it lets a
 * copy go. RecordingSurface stands in for the renderer and keeps the size and RGBA bytes of each
 * texture made, so a test asks the cache for part of a texture and then reads the recorded copy.
 * Sheets whose pixel colours encode their positions show exactly where a copy came from. EndFrame
 * marks the passing of frames, on which the end of the read-ahead and the release of old copies
 * depend.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/sdl/TextureCache.h"
#include "tests/sdl/RecordingSurface.h"

namespace engine::sdl {
namespace {

// A 12 x 8 sheet read from PNG bytes, every pixel its own colour: (x, y, x + y, 255).
std::shared_ptr<Texture> Sheet(int width = 12, int height = 8) {
  // The sheet is painted in a temporary texture and then read back from its PNG bytes, so the one
  // returned starts out undecoded, which the IsDecoded checks rely on. The sizes used here keep x
  // + y far below 256, so no colour wraps.
  Texture made(width, height, TextureFormat::RGBA, "Texture/Sheet");
  std::vector<std::uint8_t> pixels;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      pixels.insert(pixels.end(), {std::uint8_t(x), std::uint8_t(y), std::uint8_t(x + y), 255});
  made.SetPixels(pixels);
  return Texture::FromPng(made.EncodePng(), "Texture/Sheet");
}

std::vector<std::uint8_t> Pixel(const sdl_testing::RecordingSurface::Made& m, int x, int y) {
  // Rows follow each other without padding, four bytes to a pixel: (6, 4) in a copy 7 wide starts
  // at (4 * 7 + 6) * 4 = 136. The position must lie inside the copy; it is not checked.
  auto at = m.rgba.begin() + (std::size_t(y) * m.width + x) * 4;
  return {at, at + 4};
}

struct SdlTextureCache : ::testing::Test {
  LogCapture log;
  sdl_testing::RecordingSurface surface;
  // Holds on to the surface, which is declared first and so outlives it.
  TextureCache cache{surface};
};

TEST_F(SdlTextureCache, ASheetsPictureIsCopiedAloneWithABorderReadFromTheFileRowByRow) {
  std::shared_ptr<Texture> sheet = Sheet();
  SurfacePicture picture = cache.Get(sheet, {4, 2, 5, 3});
  ASSERT_TRUE(picture.texture);
  ASSERT_EQ(surface.made.size(), 1u);
  // One pixel of the neighbours all round: (3, 1) to (9, 5).
  const auto& copy = surface.made[0];
  EXPECT_EQ(copy.width, 7);
  EXPECT_EQ(copy.height, 5);
  EXPECT_EQ(Pixel(copy, 0, 0), (std::vector<std::uint8_t>{3, 1, 4, 255}));
  EXPECT_EQ(Pixel(copy, 6, 4), (std::vector<std::uint8_t>{9, 5, 14, 255}));
  // The coordinates leave the border out: the picture starts 1 pixel into the 7 x 5 copy and ends
  // at 1 + 5 = 6 across and 1 + 3 = 4 down.
  EXPECT_FLOAT_EQ(picture.uv0.x, 1.0f / 7);
  EXPECT_FLOAT_EQ(picture.uv0.y, 1.0f / 5);
  EXPECT_FLOAT_EQ(picture.uv1.x, 6.0f / 7);
  EXPECT_FLOAT_EQ(picture.uv1.y, 4.0f / 5);

  // At the sheet's edge the border stops there.
  cache.Get(sheet, {0, 0, 3, 2});
  // There are no neighbours to the left or above, so only the right and lower borders are added: 3
  // + 1 by 2 + 1.
  EXPECT_EQ(surface.made[1].width, 4);
  EXPECT_EQ(surface.made[1].height, 3);
  EXPECT_FALSE(sheet->IsDecoded()) << "the sheet is never decoded whole for its pictures";
  cache.EndFrame();

  cache.Get(sheet, {4, 2, 5, 3});
  EXPECT_EQ(surface.made.size(), 2u) << "a copy is made once";
  SurfacePicture whole = cache.Get(sheet, {0, 0, 12, 8});
  EXPECT_EQ(surface.made.back().width, 12) << "a whole picture is copied whole";
  EXPECT_EQ(whole.uv0, (Vec2{0, 0}));
  EXPECT_EQ(whole.uv1, (Vec2{1, 1}));
  // Compared with a fresh sheet, so that reading the expected pixels does not touch the one whose
  // decoding is checked next.
  EXPECT_EQ(surface.made.back().rgba, Sheet()->ReadPixels({0, 0, 12, 8}, TextureFormat::RGBA));
  EXPECT_FALSE(sheet->IsDecoded());
}

TEST_F(SdlTextureCache, PicturesWantedTogetherAreMadeTogetherAndADamagedFileIsNamed) {
  std::vector<std::shared_ptr<Texture>> sheets{Sheet(), Sheet(20, 6), Sheet(5, 30)};
  for (const auto& sheet : sheets) {
    // Want asks for a picture without returning one; MakeWanted then makes two for each of the
    // three sheets, six in all.
    cache.Want(sheet, {1, 1, 2, 2});
    cache.Want(sheet, {0, 0, sheet->Width(), sheet->Height()});
  }
  cache.MakeWanted();
  EXPECT_EQ(surface.made.size(), 6u);
  for (const auto& sheet : sheets) {
    SurfacePicture whole = cache.Get(sheet, {0, 0, sheet->Width(), sheet->Height()});
    ASSERT_TRUE(whole.texture);
    EXPECT_EQ(whole.texture->Width(), sheet->Width());
  }
  EXPECT_EQ(surface.made.size(), 6u) << "nothing made again";

  // The compressed data overwritten: the copy is left transparent, and the file named.
  Texture made(4, 4, TextureFormat::RGBA);
  std::vector<std::uint8_t> png = made.EncodePng();
  // After the 8-byte signature, a PNG is a row of chunks: a 4-byte big-endian length, a 4-byte
  // type, the data and a 4-byte checksum. The next chunk therefore starts 12 + length further on.
  for (size_t at = 8; at + 12 <= png.size();) {
    std::uint32_t length =
        std::uint32_t(png[at]) << 24 | png[at + 1] << 16 | png[at + 2] << 8 | png[at + 3];
    // Only the compressed pixels are spoiled. The header stays whole, so the texture still loads
    // with its size and the damage shows up only when its pixels are read.
    if (std::string(png.begin() + at + 4, png.begin() + at + 8) == "IDAT")
      std::fill(png.begin() + at + 8, png.begin() + at + 8 + length, 0xFF);
    at += 12 + length;
  }
  std::shared_ptr<Texture> damaged = Texture::FromPng(png, "Texture/Damaged");
  ASSERT_TRUE(damaged);
  EXPECT_TRUE(cache.Get(damaged, {0, 0, 4, 4}).texture);
  EXPECT_EQ(surface.made.back().rgba, std::vector<std::uint8_t>(4 * 4 * 4, 0));
  EXPECT_EQ(log.Count(LogLevel::Error,
                      "Texture Texture/Damaged could not be decoded: its data is damaged"),
            1);
}

TEST_F(SdlTextureCache, PicturesReadAheadAreTheCopiesOfTheFirstFrame) {
  std::shared_ptr<Texture> sheet = Sheet(), wide = Sheet(40, 3);
  const PixelRect part{4, 2, 5, 3};
  // The reader must be asked for the rectangles the cache will hold, border included, which
  // HeldRect works out: {4, 2, 5, 3} becomes {3, 1, 7, 5}. The wide sheet is listed twice to show
  // that a duplicate does no harm.
  auto reader = std::make_unique<PictureReader>(
      std::vector<PictureReader::Wanted>{{sheet, TextureCache::HeldRect(*sheet, part)},
                                         {wide, TextureCache::HeldRect(*wide, {0, 0, 40, 3})},
                                         {wide, TextureCache::HeldRect(*wide, {0, 0, 40, 3})}});
  ASSERT_TRUE(reader->Rows(sheet, {3, 1, 7, 5})) << "with its border";
  EXPECT_FALSE(reader->Rows(sheet, {0, 0, 12, 8})) << "not asked for";
  cache.UseReadAhead(std::move(reader));
  cache.Get(sheet, part);
  cache.Get(wide, {0, 0, 40, 3});
  ASSERT_EQ(surface.made.size(), 2u);
  EXPECT_EQ(Pixel(surface.made[0], 0, 0), (std::vector<std::uint8_t>{3, 1, 4, 255}));
  EXPECT_EQ(surface.made[1].rgba, Sheet(40, 3)->ReadPixels({0, 0, 40, 3}, TextureFormat::RGBA));
  cache.EndFrame();
  // This part was never given to the reader, so its pixels have to come from the sheet itself.
  cache.Get(sheet, {0, 0, 2, 2});
  EXPECT_EQ(Pixel(surface.made.back(), 0, 0), (std::vector<std::uint8_t>{0, 0, 0, 255}))
      << "after the first frame, from the file";
}

TEST_F(SdlTextureCache, APaintedTextureIsCopiedFromItsPixelsWhichStay) {
  auto painted = std::make_shared<Texture>(3, 3, TextureFormat::RGB, "painted");
  painted->WritePixels({2, 1, 1, 1}, std::vector<std::uint8_t>{7, 8, 9});
  cache.Get(painted, {1, 1, 2, 2});
  // The border reaches one pixel left and up, so the copy starts at (0, 0) and the painted pixel
  // keeps its place (2, 1). The texture has no alpha, and the copy gets 255.
  EXPECT_EQ(Pixel(surface.made.back(), 2, 1), (std::vector<std::uint8_t>{7, 8, 9, 255}));
  cache.EndFrame();
  EXPECT_TRUE(painted->IsDecoded()) << "pixels made in memory are their only copy";
}

TEST_F(SdlTextureCache, CopiesFollowNewPixelsAndGoWhenTheTextureGoesOrIsNoLongerDrawn) {
  auto painted = std::make_shared<Texture>(4, 4, TextureFormat::RGBA, "painted");
  cache.Get(painted, {0, 0, 4, 4});
  cache.Get(painted, {0, 0, 4, 4});
  EXPECT_EQ(cache.Uploads(), 1);
  painted->WritePixels({1, 1, 1, 1}, std::vector<std::uint8_t>{9, 9, 9, 255});
  // The same rectangle is asked for again below, so the second upload comes from the new pixels
  // alone.
  painted->Apply();
  cache.Get(painted, {0, 0, 4, 4});
  EXPECT_EQ(cache.Uploads(), 2);
  EXPECT_EQ(Pixel(surface.made.back(), 1, 1), (std::vector<std::uint8_t>{9, 9, 9, 255}));
  cache.EndFrame();

  std::shared_ptr<Texture> sheet = Sheet();
  cache.Get(sheet, {0, 0, 2, 2});
  EXPECT_EQ(cache.Size(), 2u);
  // The cache must not keep a texture alive: once the test drops its pointer, the next EndFrame
  // removes the copy.
  painted.reset();
  cache.EndFrame();
  EXPECT_EQ(cache.Size(), 1u) << "the game let the texture go";
  // The test still holds the sheet, so here the copy goes because of its age alone.
  for (int frame = 0; frame < 700; ++frame) cache.EndFrame();
  EXPECT_EQ(cache.Size(), 0u) << "a picture not drawn for a while is let go";
}

TEST_F(SdlTextureCache, TooLargeIsDrawnSmallerAndOutOfMemoryIsLeftOutWithOneErrorLine) {
  surface.maxSide = 5;
  std::shared_ptr<Texture> sheet = Sheet();
  ASSERT_TRUE(cache.Get(sheet, {0, 0, 12, 8}).texture);
  // The sheet is shrunk by the smallest whole factor that fits: 2 would leave 12 / 2 = 6, above
  // the limit of 5, so 3 is taken, giving 4 across and 8 / 3 rounded up to 3 down.
  EXPECT_EQ(surface.made[0].width, 4);
  EXPECT_EQ(surface.made[0].height, 3);
  // The first block of 3 x 3 pixels, averaged.
  EXPECT_EQ(Pixel(surface.made[0], 0, 0), (std::vector<std::uint8_t>{1, 1, 2, 255}));
  EXPECT_EQ(log.Count(LogLevel::Warning,
                      "Texture Texture/Sheet is 12 x 8 pixels, more than the 5 the renderer "
                      "takes: drawn from 4 x 3"),
            1);

  surface.outOfMemory = true;
  // With its border this part is 4 x 4 and within the size limit, so memory is the only reason to
  // fail. Each of the three calls comes back without a texture, but the error is logged once.
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(cache.Get(sheet, {1, 1, 2, 2}).texture);
  EXPECT_EQ(log.Count(LogLevel::Error, "Cannot draw texture Texture/Sheet: out of memory"), 1);
  EXPECT_TRUE(cache.Get(sheet, {0, 0, 12, 8}).texture) << "what was made is still drawn";
}

}  // namespace
}  // namespace engine::sdl
