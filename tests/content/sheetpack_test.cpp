// The sheet packer: every picture lands in the sheet unchanged, nowhere overlapping another,
// under the name it was given, and the engine reads the result back as a picture sheet.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/media/Picture.h"
#include "engine/media/PictureSheet.h"
#include "engine/media/Texture.h"
#include "engine/storage/Resources.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"

namespace {

struct Size {
  int width;
  int height;
};

// A picture whose every pixel says where it came from, so a misplaced copy shows.
engine::Texture MakePicture(int seed, Size size) {
  // Red counts columns, green counts rows and blue is the seed. For seed 2 the pixel at x 3, y 1
  // is 77, 23, 2, 100. The casts wrap at 256, so red repeats in the 300 pixel wide picture, but
  // blue still tells the pictures apart.
  engine::Texture texture(size.width, size.height, engine::TextureFormat::RGBA);
  std::vector<std::uint8_t> pixels;
  for (int y = 0; y < size.height; ++y) {
    for (int x = 0; x < size.width; ++x) {
      pixels.push_back(static_cast<std::uint8_t>(seed * 37 + x));
      pixels.push_back(static_cast<std::uint8_t>(seed * 11 + y));
      pixels.push_back(static_cast<std::uint8_t>(seed));
      // Alpha alternates between opaque and partly clear, so a packer that drops alpha or
      // multiplies it into the colours changes the pixels.
      pixels.push_back(static_cast<std::uint8_t>(x % 2 == 0 ? 255 : 100));
    }
  }
  texture.SetPixels(pixels);
  return texture;
}

// Edges are half-open, so rectangles that merely touch do not overlap: with a at x 0, width 30 and
// b at x 30, the test 30 < 30 fails.
bool Overlap(const engine::PixelRect& a, const engine::PixelRect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

struct PackCase {
  const char* label;
  std::vector<Size> sizes;
};

// GoogleTest finds this by argument-dependent lookup and prints the label instead of the raw bytes
// of the case.
void PrintTo(const PackCase& packCase, std::ostream* out) { *out << packCase.label; }

class SheetPackTest : public ::testing::TestWithParam<PackCase> {};

TEST_P(SheetPackTest, EveryPictureComesBackUnchangedAndAlone) {
  testing_support::TempFolder folder;
  const std::vector<Size>& sizes = GetParam().sizes;
  // The output comes first and has no extension. It lies under the folder that is later added as a
  // resource root, so the sheet loads as "Texture/Packed".
  std::vector<std::string> args = {(folder / "Texture" / "Packed").string()};
  std::filesystem::create_directories(folder / "Texture");
  std::vector<engine::Texture> pictures;
  for (size_t i = 0; i < sizes.size(); ++i) {
    pictures.push_back(MakePicture(static_cast<int>(i) + 1, sizes[i]));
    std::filesystem::path file = folder / ("in" + std::to_string(i) + ".png");
    ASSERT_TRUE(pictures.back().SavePng(file));
    // Pictures are passed as name=file. The names contain a space, so this also checks that such a
    // name survives the index.
    args.push_back("pic " + std::to_string(i) + "=" + file.string());
  }
  testing_support::ProgramResult run = testing_support::RunProgram(SHEETPACK_BINARY, args);
  ASSERT_EQ(run.exitCode, 0) << run.err;

  engine::Resources resources;
  resources.AddFolder(folder.Path());
  std::shared_ptr<const engine::PictureSheet> sheet = resources.LoadSheet("Texture/Packed");
  ASSERT_NE(sheet, nullptr);
  // The count must match as well, since looking up each name would not notice an extra entry.
  ASSERT_EQ(sheet->All().size(), sizes.size());
  for (size_t i = 0; i < sizes.size(); ++i) {
    std::shared_ptr<const engine::Picture> picture = sheet->Find("pic " + std::to_string(i));
    ASSERT_NE(picture, nullptr) << "pic " << i;
    EXPECT_EQ(picture->Width(), sizes[i].width);
    EXPECT_EQ(picture->Height(), sizes[i].height);
    // Compared with the texture in memory, so the check covers the whole way: PNG written, packed,
    // and read back from the sheet.
    EXPECT_EQ(picture->ReadPixels(engine::TextureFormat::RGBA), pictures[i].Pixels())
        << "pic " << i;
    for (const auto& other : sheet->All()) {
      // Compares pointers, so it relies on Find returning the same object that All lists. A copy
      // would be measured against itself and count as an overlap.
      if (other != picture) {
        EXPECT_FALSE(Overlap(picture->Rect(), other->Rect())) << "pic " << i;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, SheetPackTest,
    ::testing::Values(PackCase{"one", {{64, 48}}}, PackCase{"single pixel", {{1, 1}, {1, 1}}},
                      PackCase{"same size", {{30, 30}, {30, 30}, {30, 30}, {30, 30}, {30, 30}}},
                      PackCase{"tall and wide",
                               {{10, 200}, {300, 12}, {40, 40}, {7, 90}, {120, 5}}},
                      PackCase{"many small", std::vector<Size>(60, Size{17, 23})}),
    [](const auto& info) {
      // GoogleTest allows only letters, digits and underscores in these names, so "tall and wide"
      // becomes "tall_and_wide".
      std::string name = info.param.label;
      for (char& c : name) c = (c == ' ') ? '_' : c;
      return name;
    });

// Each refusal must show twice: in a non-zero exit code, for a build to stop on, and in the
// absence of a sheet file that a later step could pick up.
TEST(SheetPackFailures, RefusesWhatWouldMakeABrokenSheet) {
  testing_support::TempFolder folder;
  ASSERT_TRUE(MakePicture(1, {8, 8}).SavePng(folder / "a.png"));
  ASSERT_TRUE(MakePicture(2, {8, 8}).SavePng(folder / "b.png"));
  ASSERT_TRUE(MakePicture(3, {40, 40}).SavePng(folder / "big.png"));
  folder.Write("broken.png", "not a picture");
  const std::string out = (folder / "out").string();
  struct Case {
    const char* label;
    std::vector<std::string> args;
  };
  const std::vector<Case> cases = {
      {"two pictures of one name",
       {out, "x=" + (folder / "a.png").string(), "x=" + (folder / "b.png").string()}},
      {"a file that is no picture", {out, (folder / "broken.png").string()}},
      {"a missing file", {out, (folder / "none.png").string()}},
      {"a name the index cannot hold", {out, "#x=" + (folder / "a.png").string()}},
      {"more than fits the size limit", {"--max-size", "32", out, (folder / "big.png").string()}},
      {"no pictures", {out}},
      {"a padding that is no number", {"--padding", "nan", out, (folder / "a.png").string()}},
      {"a negative size", {"--max-size", "-64", out, (folder / "a.png").string()}},
  };
  for (const Case& c : cases) {
    testing_support::ProgramResult run = testing_support::RunProgram(SHEETPACK_BINARY, c.args);
    EXPECT_NE(run.exitCode, 0) << c.label;
    // The cases share one folder and one output name, so a sheet left by one case would also fail
    // those after it.
    EXPECT_FALSE(std::filesystem::exists(out + ".sheet")) << c.label;
  }
}

}  // namespace
