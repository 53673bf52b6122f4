/*
 * Checks how text becomes a texture: FontCache picks an open font for a name, size and text, and
 * TextCache renders with it and keeps one result per widget. The fixture starts SDL, puts one
 * Korean font into a resource folder and makes a software surface on a hidden window. Cache
 * lookups are counted through open sizes, renders and log lines, so the tests notice needless work
 * as well as wrong results.
 */
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/sdl/FontCache.h"
#include "engine/sdl/SdlSession.h"
#include "engine/sdl/SoftwareSurface.h"
#include "engine/sdl/TextCache.h"
#include "engine/storage/Resources.h"
#include "tests/support/TempFolder.h"

namespace engine::sdl {
namespace {

// "مرحبا" shaped into presentation forms, in display order (as the game hands it over).
const std::string kArabic = "\xEF\xBA\x8E\xEF\xBA\x92\xEF\xBA\xA4\xEF\xBA\xAE\xEF\xBB\xA3";

struct SdlText : ::testing::Test {
  LogCapture log{true};
  testing_support::TempFolder folder;
  std::shared_ptr<Resources> resources = std::make_shared<Resources>();
  SdlSession session;
  SDL_Window* window = nullptr;
  std::unique_ptr<Surface> surface;

  void SetUp() override {
    ASSERT_TRUE(session.Ok()) << session.Error();
    // A Korean font cooked as a resource: it has no Arabic letters.
    std::filesystem::create_directories(folder / "Fonts");
    // The test machine must have this font installed: copy_file throws when the source is missing,
    // which fails the test in SetUp.
    std::filesystem::copy_file("/usr/share/fonts/truetype/nanum/NanumGothic.ttf",
                               folder / "Fonts/Nanum.ttf");
    resources->AddFolder(folder.Path());
    window = SDL_CreateWindow("text", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
    std::string error;
    surface = SoftwareSurface::Create(window, error);
    ASSERT_TRUE(surface) << error;
  }
  // Runs before the members are destroyed, so the SDL session is still up. The surface was created
  // on the window and is released before it.
  void TearDown() override {
    surface.reset();
    if (window) SDL_DestroyWindow(window);
  }
};

TEST_F(SdlText, LettersTheFontLacksAreDrawnWithAFallbackThatHasThem) {
  FontCache fonts(resources.get(), FontCache::SystemFallbacks());
  TTF_Font* latin = fonts.For("Fonts/Nanum", 24, "Hello");
  // Same name and size as above; only the text differs, so the choice of font has to depend on the
  // letters.
  TTF_Font* arabic = fonts.For("Fonts/Nanum", 24, kArabic);
  ASSERT_TRUE(latin && arabic);
  EXPECT_NE(latin, arabic);
  // U+FEE3 is the last letter of kArabic, the bytes EF BB A3.
  EXPECT_TRUE(TTF_GlyphIsProvided32(arabic, 0xFEE3));
  EXPECT_TRUE(TTF_GlyphIsProvided32(fonts.For("Fonts/Nanum", 24, "안녕"), 0xC548))
      << "the font's own letters";

  TTF_Font* missing = fonts.For("Fonts/Nowhere", 24, "Hello");
  // A second size of the same missing font must not warn again: the warning is counted per name.
  fonts.For("Fonts/Nowhere", 30, "Hello");
  ASSERT_TRUE(missing) << "a missing font falls back";
  EXPECT_EQ(log.Count(LogLevel::Warning,
                      "Font Fonts/Nowhere not found; drawing its text with the fallback font"),
            1);
}

TEST_F(SdlText, SizesNoTextIsRenderedAtAreClosedAfterAWhile) {
  FontCache fonts(resources.get(), FontCache::SystemFallbacks());
  fonts.For("Fonts/Nanum", 24, "Hello");
  fonts.For("Fonts/Nanum", 30, "Hello");  // the window's size before a resize, say
  EXPECT_EQ(fonts.OpenSizes(), 2u);
  // Asking for size 24 in each frame keeps it open, while size 30 goes unused for 700 frames and
  // is closed somewhere on the way.
  for (int frame = 0; frame < 700; ++frame) {
    ASSERT_TRUE(fonts.For("Fonts/Nanum", 24, "Hello"));
    fonts.EndFrame();
  }
  EXPECT_EQ(fonts.OpenSizes(), 1u);
  EXPECT_TRUE(fonts.For("Fonts/Nanum", 30, "Hello")) << "opened again when wanted again";
}

TEST_F(SdlText, TextIsRenderedAgainOnlyWhenItsRasterChanges) {
  FontCache fonts(resources.get(), FontCache::SystemFallbacks());
  TextCache cache(*surface, fonts);
  int widget = 0, other = 0;
  TextRaster raster{"Hello\nworld", "Fonts/Nanum", 30, 1, LineAlign::Left};

  // This reference is read again after the Get for the other widget, so adding an entry must not
  // move the existing ones.
  const RenderedText& first = cache.Get(&widget, raster);
  ASSERT_TRUE(first.texture);
  int oneLine = cache.Get(&other, {"Hello", "Fonts/Nanum", 30, 1, LineAlign::Left}).height;
  EXPECT_GT(first.height, oneLine * 3 / 2) << "the line break makes two lines";
  for (int i = 0; i < 5; ++i) cache.Get(&widget, raster);
  // One render for each of the two widgets; the five repeated calls add none.
  EXPECT_EQ(cache.Renders(), 2) << "an unchanged text is not rendered again";

  struct Change {
    const char* what;
    // Lambdas without captures convert to this plain function pointer.
    void (*apply)(TextRaster&);
  };
  const Change changes[] = {
      {"text", [](TextRaster& r) { r.text = "Hello there"; }},
      {"font", [](TextRaster& r) { r.font = "Fonts/Other"; }},
      {"size", [](TextRaster& r) { r.pixelSize = 40; }},
      {"line spacing", [](TextRaster& r) { r.lineSpacing = 1.5f; }},
      {"alignment", [](TextRaster& r) { r.align = LineAlign::Right; }},
  };
  // The changes pile up on one raster, so each round differs from the round before in a single
  // field and must cost exactly one render.
  for (const Change& c : changes) {
    int before = cache.Renders();
    c.apply(raster);
    // Fonts/Other is not in the resource folder, but the changed name alone calls for a new
    // render, whichever font ends up drawing it.
    cache.Get(&widget, raster);
    EXPECT_EQ(cache.Renders(), before + 1) << c.what;
  }
  EXPECT_EQ(cache.Size(), 2u) << "one entry per widget";
}

TEST_F(SdlText, LinesAreNotWrappedAndTheirSpacingFollowsTheLineSpacing) {
  FontCache fonts(resources.get(), FontCache::SystemFallbacks());
  TextCache cache(*surface, fonts);
  int a = 0, b = 0, c = 0;
  const std::string longLine = "a sentence long enough to be wrapped if anything wrapped it";
  int oneLine = cache.Get(&a, {longLine, "", 20, 1, LineAlign::Left}).height;
  // The carriage return and line feed count as one break; two would make the text three lines
  // high.
  int single = cache.Get(&b, {"one\r\ntwo", "", 20, 1, LineAlign::Left}).height;
  int doubled = cache.Get(&c, {"one\ntwo", "", 20, 2, LineAlign::Left}).height;
  TTF_Font* font = fonts.For("", 20, "one");
  EXPECT_EQ(oneLine, TTF_FontHeight(font));
  EXPECT_EQ(single, TTF_FontLineSkip(font) + TTF_FontHeight(font));
  // The spacing scales the step from line to line, not the height of the last line. With a skip of
  // 24 and a height of 23, spacing 1 gives 47 and spacing 2 gives 71.
  EXPECT_EQ(doubled, 2 * TTF_FontLineSkip(font) + TTF_FontHeight(font));
}

}  // namespace
}  // namespace engine::sdl
