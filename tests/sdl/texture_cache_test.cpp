#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/sdl/TextureCache.h"
#include "tests/sdl/RecordingSurface.h"

namespace engine::sdl {
namespace {

// A 12 x 8 sheet read from PNG bytes, every pixel its own colour: (x, y, x + y, 255).
std::shared_ptr<Texture> Sheet(int width = 12, int height = 8) {
  Texture made(width, height, TextureFormat::RGBA, "Texture/Sheet");
  std::vector<std::uint8_t> pixels;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      pixels.insert(pixels.end(), {std::uint8_t(x), std::uint8_t(y), std::uint8_t(x + y), 255});
  made.SetPixels(pixels);
  return Texture::FromPng(made.EncodePng(), "Texture/Sheet");
}

std::vector<std::uint8_t> Pixel(const sdl_testing::RecordingSurface::Made& m, int x, int y) {
  auto at = m.rgba.begin() + (std::size_t(y) * m.width + x) * 4;
  return {at, at + 4};
}

struct SdlTextureCache : ::testing::Test {
  LogCapture log;
  sdl_testing::RecordingSurface surface;
  TextureCache cache{surface};
};

TEST_F(SdlTextureCache, ASheetsPictureIsCopiedAloneWithABorderAndTheSheetsPixelsAreLetGo) {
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
  EXPECT_FLOAT_EQ(picture.uv0.x, 1.0f / 7);
  EXPECT_FLOAT_EQ(picture.uv0.y, 1.0f / 5);
  EXPECT_FLOAT_EQ(picture.uv1.x, 6.0f / 7);
  EXPECT_FLOAT_EQ(picture.uv1.y, 4.0f / 5);

  // At the sheet's edge the border stops there.
  cache.Get(sheet, {0, 0, 3, 2});
  EXPECT_EQ(surface.made[1].width, 4);
  EXPECT_EQ(surface.made[1].height, 3);
  EXPECT_TRUE(sheet->IsDecoded());
  cache.EndFrame();
  EXPECT_FALSE(sheet->IsDecoded()) << "the surface has its copies; the decoded sheet goes";

  cache.Get(sheet, {4, 2, 5, 3});
  EXPECT_EQ(surface.made.size(), 2u) << "a copy is made once";
  EXPECT_FALSE(sheet->IsDecoded());
  SurfacePicture whole = cache.Get(sheet, {0, 0, 12, 8});
  EXPECT_EQ(surface.made.back().width, 12) << "a whole picture is copied whole";
  EXPECT_EQ(whole.uv0, (Vec2{0, 0}));
  EXPECT_EQ(whole.uv1, (Vec2{1, 1}));
  cache.EndFrame();
  EXPECT_FALSE(sheet->IsDecoded()) << "decoded again for it, let go again";
  EXPECT_EQ(sheet->Pixels(), Sheet()->Pixels()) << "and still there to read";
}

TEST_F(SdlTextureCache, CopiesFollowNewPixelsAndGoWhenTheTextureGoesOrIsNoLongerDrawn) {
  auto painted = std::make_shared<Texture>(4, 4, TextureFormat::RGBA, "painted");
  cache.Get(painted, {0, 0, 4, 4});
  cache.Get(painted, {0, 0, 4, 4});
  EXPECT_EQ(cache.Uploads(), 1);
  painted->WritePixels({1, 1, 1, 1}, std::vector<std::uint8_t>{9, 9, 9, 255});
  painted->Apply();
  cache.Get(painted, {0, 0, 4, 4});
  EXPECT_EQ(cache.Uploads(), 2);
  EXPECT_EQ(Pixel(surface.made.back(), 1, 1), (std::vector<std::uint8_t>{9, 9, 9, 255}));
  cache.EndFrame();
  EXPECT_TRUE(painted->IsDecoded()) << "pixels made in memory are their only copy";

  std::shared_ptr<Texture> sheet = Sheet();
  cache.Get(sheet, {0, 0, 2, 2});
  EXPECT_EQ(cache.Size(), 2u);
  painted.reset();
  cache.EndFrame();
  EXPECT_EQ(cache.Size(), 1u) << "the game let the texture go";
  for (int frame = 0; frame < 700; ++frame) cache.EndFrame();
  EXPECT_EQ(cache.Size(), 0u) << "a picture not drawn for a while is let go";
}

TEST_F(SdlTextureCache, TooLargeIsDrawnSmallerAndOutOfMemoryIsLeftOutWithOneErrorLine) {
  surface.maxSide = 5;
  std::shared_ptr<Texture> sheet = Sheet();
  ASSERT_TRUE(cache.Get(sheet, {0, 0, 12, 8}).texture);
  EXPECT_EQ(surface.made[0].width, 4);
  EXPECT_EQ(surface.made[0].height, 3);
  // The first block of 3 x 3 pixels, averaged.
  EXPECT_EQ(Pixel(surface.made[0], 0, 0), (std::vector<std::uint8_t>{1, 1, 2, 255}));
  EXPECT_EQ(log.Count(LogLevel::Warning,
                      "Texture Texture/Sheet is 12 x 8 pixels, more than the 5 the renderer "
                      "takes: drawn from 4 x 3"),
            1);

  surface.outOfMemory = true;
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(cache.Get(sheet, {1, 1, 2, 2}).texture);
  EXPECT_EQ(log.Count(LogLevel::Error, "Cannot draw texture Texture/Sheet: out of memory"), 1);
  EXPECT_TRUE(cache.Get(sheet, {0, 0, 12, 8}).texture) << "what was made is still drawn";
}

}  // namespace
}  // namespace engine::sdl
