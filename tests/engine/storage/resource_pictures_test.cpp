/*
 * Loads textures, sheets, pictures, sounds and fonts through one Resources object and checks what
 * is shared, what is refused and what is released. Each test starts from two temporary folders, a
 * built-in one and an author one laid over it, then asks for resources by path without extension.
 * Equal pointers show that a repeated load gives the same object, and pixel sizes and red values
 * show which folder's file was used. Tests that count errors start a LogCapture after their files
 * are written and clear it between counts.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/media/FontData.h"
#include "engine/media/PictureSheet.h"
#include "engine/media/SoundClip.h"
#include "engine/storage/Resources.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Wav.h"

namespace engine {
namespace {

using testing_support::TempFolder;

// Saves a picture whose pixels all have one red value, so a test can tell the files apart.
void SavePicture(const TempFolder& folder, const std::string& path, int width, int height,
                 std::uint8_t red) {
  // The path comes without its extension; ".png" is added here, so a test saves and loads under
  // the same name. A failed ASSERT leaves only this helper, and the calling test runs on.
  Texture texture(width, height, TextureFormat::RGBA);
  std::vector<std::uint8_t> pixels;
  for (int i = 0; i < width * height; ++i) pixels.insert(pixels.end(), {red, 0, 0, 255});
  texture.SetPixels(pixels);
  std::filesystem::create_directories((folder / path).parent_path());
  ASSERT_TRUE(texture.SavePng(folder / (path + ".png")));
}

// The built-in folder is added first and the author folder second, so the author's files take
// precedence. The folders are declared before resources, so they outlive it.
class ResourcePictures : public testing::Test {
 protected:
  ResourcePictures() {
    // Three rectangles share this 32 x 16 picture: one fills the left 16 x 16 half and two of 8 x
    // 8 are stacked at x = 16. The names are not in alphabetical order, so a loader that sorted
    // them would fail the packed-order test.
    SavePicture(builtIn, "Texture/Ui_languages", 32, 16, 10);
    builtIn.Write("Texture/Ui_languages.sheet",
                  "# name x y width height\n"
                  "chapter_3 0 0 16 16\n"
                  "chapter_1 16 0 8 8\n"
                  "chapter_2 16 8 8 8\n");
    SavePicture(builtIn, "Texture/Logo", 5, 3, 20);
    // The same path in both folders differs in size and red value, so either one tells which file
    // was loaded.
    SavePicture(builtIn, "Texture/Override", 4, 4, 30);
    SavePicture(author, "Texture/Override", 2, 2, 40);
    resources.AddFolder(builtIn.Path());
    resources.AddFolder(author.Path());
  }

  TempFolder builtIn;
  TempFolder author;
  Resources resources;
};

TEST_F(ResourcePictures, SheetHoldsItsSubPicturesInPackedOrder) {
  auto sheet = resources.LoadSheet("Texture/Ui_languages");
  ASSERT_NE(sheet, nullptr);
  std::vector<std::string> names;
  for (const auto& picture : sheet->All()) names.push_back(picture->Name());
  EXPECT_EQ(names, (std::vector<std::string>{"chapter_3", "chapter_1", "chapter_2"}));
  auto chapter2 = sheet->Find("chapter_2");
  ASSERT_NE(chapter2, nullptr);
  EXPECT_EQ(chapter2->Rect(), (PixelRect{16, 8, 8, 8}));
  EXPECT_EQ(chapter2->GetTexture(), sheet->GetTexture());
  EXPECT_EQ(sheet->GetTexture(), resources.LoadTexture("Texture/Ui_languages")) << "one texture";
  EXPECT_EQ(resources.LoadSheet("Texture/Ui_languages"), sheet) << "loaded once";
  // This holds only while nothing above has called ReadPixels; rectangles, names and pointers are
  // had without decoding.
  EXPECT_FALSE(sheet->GetTexture()->IsDecoded()) << "nothing read the pixels yet";
}

TEST_F(ResourcePictures, PictureBySheetAndNameOrSingleFile) {
  auto chapter1 = resources.LoadPicture("Texture/Ui_languages/chapter_1");
  ASSERT_NE(chapter1, nullptr);
  EXPECT_EQ(chapter1->Name(), "chapter_1");
  EXPECT_EQ(chapter1->Width(), 8);
  // The file is stored as RGBA, but reading as RGB drops the alpha, so 64 pixels give 192 bytes.
  std::vector<std::uint8_t> red;
  for (int i = 0; i < 8 * 8; ++i) red.insert(red.end(), {10, 0, 0});
  EXPECT_EQ(chapter1->ReadPixels(TextureFormat::RGB), red);
  EXPECT_EQ(resources.LoadPicture("Texture/Ui_languages/chapter_1"), chapter1);

  auto logo = resources.LoadPicture("Texture/Logo");
  ASSERT_NE(logo, nullptr);
  EXPECT_EQ(logo->Name(), "Logo");
  // No sheet file lies beside the logo, so its one picture covers the whole 5 x 3 texture and
  // takes the file's name.
  EXPECT_EQ(logo->Rect(), (PixelRect{0, 0, 5, 3}));

  auto sheetItself = resources.LoadPicture("Texture/Ui_languages");
  ASSERT_NE(sheetItself, nullptr);
  EXPECT_EQ(sheetItself->Name(), "chapter_3") << "a sheet as one picture is its first";

  // Three ways to miss: a name the sheet lacks, a file that does not exist, and a path with no
  // slash to split at.
  EXPECT_EQ(resources.LoadPicture("Texture/Ui_languages/chapter_9"), nullptr);
  EXPECT_EQ(resources.LoadPicture("Texture/Nothing"), nullptr);
  EXPECT_EQ(resources.LoadPicture("Nothing"), nullptr);
}

TEST_F(ResourcePictures, AuthorFolderPictureWins) {
  auto texture = resources.LoadTexture("Texture/Override");
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->Width(), 2);
  EXPECT_EQ(texture->ReadPixels({0, 0, 1, 1}), (std::vector<std::uint8_t>{40, 0, 0, 255}));
  EXPECT_EQ(resources.LoadTexture("Texture/Logo")->Width(), 5) << "the rest falls through";
}

TEST_F(ResourcePictures, MissingOrBrokenResourcesAreEmpty) {
  builtIn.Write("Texture/NotPng.png", "text, not a picture");
  // The picture is 32 x 4. Line a fits, line b would run from x = 30 to 34, and line c has only
  // two numbers, so one entry is kept and two errors are logged.
  builtIn.Write("Texture/Ui_bad.sheet", "a 0 0 4 4\nb 30 0 4 4\nc 1 2\n");
  SavePicture(builtIn, "Texture/Ui_bad", 32, 4, 1);
  builtIn.Write("Audio/Noise.wav", "not a wave");
  LogCapture log;
  EXPECT_EQ(resources.LoadSheet("Texture/Nothing"), nullptr);
  EXPECT_EQ(resources.LoadTexture("Texture/Nothing"), nullptr);
  EXPECT_EQ(resources.LoadSound("Audio/Nothing"), nullptr);
  EXPECT_EQ(resources.LoadFont("Fonts/Nothing"), nullptr);
  EXPECT_EQ(resources.LoadTexture("../Texture/Logo"), nullptr);
  EXPECT_TRUE(log.Errors().empty()) << "a missing resource is no error";

  // Files that exist but cannot be understood also give null, but unlike missing ones they log one
  // error each.
  EXPECT_EQ(resources.LoadTexture("Texture/NotPng"), nullptr);
  EXPECT_EQ(resources.LoadSound("Audio/Noise"), nullptr);
  EXPECT_EQ(log.Errors().size(), 2u);

  log.Clear();
  auto bad = resources.LoadSheet("Texture/Ui_bad");
  ASSERT_NE(bad, nullptr);
  ASSERT_EQ(bad->All().size(), 1u) << "lines outside the picture or malformed are skipped";
  EXPECT_EQ(bad->All()[0]->Name(), "a");
  EXPECT_EQ(log.Errors().size(), 2u);
}

TEST_F(ResourcePictures, SoundsAndFontsAreData) {
  builtIn.Write("Audio/Click.wav", testing_support::SilentWav(0.25));  // 2000 frames at 8000 Hz
  // These bytes are no real font, so the load succeeds only because the data is handed over
  // unparsed.
  builtIn.Write("Fonts/DejaVuSans.ttf", "font bytes");

  auto click = resources.LoadSound("Audio/Click");
  ASSERT_NE(click, nullptr);
  EXPECT_DOUBLE_EQ(click->Length(), 0.25);
  EXPECT_EQ(click->Format(), SoundFormat::Wav);
  EXPECT_EQ(resources.LoadSound("Audio/Click"), click);

  auto font = resources.LoadFont("Fonts/DejaVuSans");
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(std::string(font->Bytes().begin(), font->Bytes().end()), "font bytes");
  EXPECT_EQ(font->Path(), builtIn / "Fonts/DejaVuSans.ttf");
}

TEST_F(ResourcePictures, AddingAFolderDropsWhatWasCached) {
  // The 5-pixel texture is cached by this load. Had the cache survived AddFolder, the second load
  // would return it again instead of the 1-pixel one from the new top folder.
  auto before = resources.LoadTexture("Texture/Logo");
  TempFolder later;
  SavePicture(later, "Texture/Logo", 1, 1, 50);
  resources.AddFolder(later.Path());
  auto after = resources.LoadTexture("Texture/Logo");
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(after->Width(), 1);
  EXPECT_EQ(before->Width(), 5) << "what callers hold stays valid";
}

TEST_F(ResourcePictures, UnloadingUnusedKeepsWhatIsHeldAndLetsTheRestGo) {
  // Weak pointers watch without owning. The sheet and logo returned here are temporaries, so after
  // these lines only chapter1 keeps anything alive from the test's side.
  std::weak_ptr<Texture> sheetTexture = resources.LoadSheet("Texture/Ui_languages")->GetTexture();
  std::shared_ptr<const Picture> chapter1 = resources.LoadPicture("Texture/Ui_languages/chapter_1");
  std::weak_ptr<const Picture> logo = resources.LoadPicture("Texture/Logo");
  ASSERT_NE(chapter1, nullptr);

  EXPECT_GT(resources.UnloadUnused(), 0);
  EXPECT_TRUE(logo.expired()) << "nothing held the logo";
  EXPECT_FALSE(sheetTexture.expired()) << "a picture on it is still shown";
  EXPECT_EQ(resources.LoadPicture("Texture/Ui_languages/chapter_1"), chapter1)
      << "still the same picture";

  chapter1.reset();
  resources.UnloadUnused();
  EXPECT_TRUE(sheetTexture.expired()) << "the texture went with its last picture";
  // The call before has already let go of everything, picture and texture together, so a second
  // pass finds nothing left to count.
  EXPECT_EQ(resources.UnloadUnused(), 0);
  EXPECT_NE(resources.LoadPicture("Texture/Logo"), nullptr) << "loaded again when asked for";
}

// A picture larger than the renderer draws is refused from its header, before the file is read.
TEST_F(ResourcePictures, PicturesLargerThanTheRendererDrawsAreRefused) {
  Texture small(2, 2, TextureFormat::RGBA);
  std::vector<std::uint8_t> png = small.EncodePng();
  // Bytes 20 to 23 of a PNG hold the height, high byte first: 0x4E20 is 20000. The pixel data
  // still describes a 2 x 2 picture, so the refusal has to come from the header.
  png[20] = 0;
  png[21] = 0;
  png[22] = 0x4E;
  png[23] = 0x20;  // 20000 pixels high
  std::string bytes(png.begin(), png.end());
  author.Write("Texture/Tall.png", bytes);
  // This rectangle would fit the picture, so the sheet and its entry fail only because the texture
  // is refused.
  author.Write("Texture/Tall.sheet", "top 0 0 2 2\n");
  LogCapture log;
  EXPECT_EQ(resources.LoadTexture("Texture/Tall"), nullptr);
  EXPECT_EQ(resources.LoadSheet("Texture/Tall"), nullptr);
  EXPECT_EQ(resources.LoadPicture("Texture/Tall/top"), nullptr);
  ASSERT_FALSE(log.Errors().empty());
  EXPECT_EQ(log.Errors()[0], "Picture " + (author / "Texture/Tall.png").string() +
                                 " is 2 x 20000 pixels, larger than the 8192 x 8192 the renderer "
                                 "draws; not loaded");
}

}  // namespace
}  // namespace engine
