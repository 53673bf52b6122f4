/*
 * Checks the two halves of a picture sheet: ParseSheetIndex turns lines of text into named
 * rectangles and a list of errors, and PictureSheet looks pictures up by name. A bad line is
 * reported and skipped without stopping the ones after it.
 */
#include <gtest/gtest.h>

#include "engine/media/PictureSheet.h"

namespace engine {
namespace {

TEST(SheetIndex, KeepsPackedOrderAndReportsBadLines) {
  // The last four fields are x, y, width and height, and what stands before them is the name, so
  // "Narator smile" may hold a blank. "1 2 3 4" has no name left and is an error.
  SheetIndex index = ParseSheetIndex(
      "# packed by the art pipeline\n"
      "chapter_3 0 0 64 32\r\n"
      "\n"
      "  chapter_1   64 0 16 16  \n"
      "Narator smile 0 32 10 12\n"
      "broken 1 2 3\n"
      "negative -1 0 4 4\n"
      "empty 0 0 0 4\n"
      "1 2 3 4\n"
      "chapter_2 80 0 8 8");
  EXPECT_EQ(index.entries, (std::vector<SheetEntry>{{"chapter_3", {0, 0, 64, 32}},
                                                    {"chapter_1", {64, 0, 16, 16}},
                                                    {"Narator smile", {0, 32, 10, 12}},
                                                    {"chapter_2", {80, 0, 8, 8}}}));
  ASSERT_EQ(index.errors.size(), 4u);
  EXPECT_EQ(index.errors[0].rfind("line 6: ", 0), 0u) << index.errors[0];
  EXPECT_EQ(index.errors[1].rfind("line 7: ", 0), 0u) << index.errors[1];
  EXPECT_EQ(index.errors[2].rfind("line 8: ", 0), 0u) << index.errors[2];
  EXPECT_EQ(index.errors[3].rfind("line 9: ", 0), 0u) << index.errors[3];
}

TEST(PictureSheet, FindsTheFirstPictureOfAName) {
  auto texture = std::make_shared<Texture>(8, 8, TextureFormat::RGBA);
  PictureSheet sheet("Texture/Ui", texture,
                     {std::make_shared<const Picture>("a", texture, PixelRect{0, 0, 4, 4}),
                      std::make_shared<const Picture>("b", texture, PixelRect{4, 0, 4, 4}),
                      std::make_shared<const Picture>("a", texture, PixelRect{0, 4, 4, 4})});
  ASSERT_NE(sheet.Find("a"), nullptr);
  EXPECT_EQ(sheet.Find("a")->Rect(), (PixelRect{0, 0, 4, 4}));
  // Compares pointers: Find hands out the sheet's own picture, not a copy.
  EXPECT_EQ(sheet.Find("b"), sheet.All()[1]);
  EXPECT_EQ(sheet.Find("A"), nullptr) << "names match case-sensitively";
  EXPECT_EQ(sheet.All().size(), 3u);
}

}  // namespace
}  // namespace engine
