/*
 * Runs the game once per language, reads the first text box while its line is still being typed,
 * then taps the end-of-line button and reads it again. The finished text serves as the reference
 * for the half-typed one, so no expected wording is stored here. The comparison is on bytes: a
 * left-to-right line must be a prefix of the finished first row, a right-to-left one its suffix.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/support/ScreenDump.h"
#include "tests/support/StoryGame.h"
#include "tests/support/TempFolder.h"

// A line being typed, caught halfway: left-to-right languages grow from the start of the
// line, Arabic and Farsi (shaped into display order) from its right end.

namespace {

using namespace testing_support;

const std::string kFirstBox =
    "Canvas/Panel/Talk/Actor_Narator_Calendar/HolderTexBox/PositionTexBox/TexBox/Text";

std::string BoxText(HeadlessSession& game) {
  // A box that is not shown and a box without text both give an empty string, which the later
  // check on the half-typed text reports.
  std::vector<ShownObject> screen = ParseDump(game.Run("dump"));
  const ShownObject* box = FindShown(screen, kFirstBox);
  return box && box->text ? *box->text : "";
}

struct DirectionCase {
  const char* language;
  bool rightToLeft;
};

class TypingDirection : public testing::TestWithParam<DirectionCase> {};

TEST_P(TypingDirection, AHalfTypedLineIsTheStartOfItsFirstRowOrItsRightEnd) {
  TempFolder data;
  SeedSettings(data.Path(), {{"choosenLanguage", GetParam().language}});
  std::unique_ptr<HeadlessSession> game = OpenChapter(AMOURETTE_BINARY, data.Path(), 1);
  game->Run("wait 0.8");
  const std::string half = BoxText(*game);
  game->Run("tap Canvas/Panel/Talk/TexBoxPlace/ButtonEOL");
  const std::string whole = BoxText(*game);
  EXPECT_EQ(game->Finish(), 0) << game->Errors();

  // Only the first row can be compared, because the right end of a wrapped text as a whole belongs
  // to its last row.
  const std::string firstRow = Rows(whole).front();
  ASSERT_FALSE(half.empty());
  // Equal lengths would let a finished line pass as either prefix or suffix; the strict order also
  // keeps the size subtraction below from wrapping around.
  ASSERT_LT(half.size(), firstRow.size()) << "typing is over too soon to be seen";
  if (GetParam().rightToLeft) {
    EXPECT_TRUE(ShapedArabicScript(whole)) << whole;
    EXPECT_EQ(firstRow.substr(firstRow.size() - half.size()), half) << whole;
  } else {
    EXPECT_EQ(firstRow.substr(0, half.size()), half) << whole;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, TypingDirection,
                         testing::Values(DirectionCase{"_usa", false}, DirectionCase{"_fr", false},
                                         DirectionCase{"_ar", true}, DirectionCase{"_ir", true}),
                         [](const testing::TestParamInfo<DirectionCase>& info) {
                           // Skipping one character drops the leading underscore, so "_usa"
                           // becomes the test name suffix "usa".
                           return std::string(info.param.language + 1);
                         });

}  // namespace
