#include <gtest/gtest.h>

#include "engine/host/TerminalText.h"

namespace engine {
namespace {

struct RowsCase {
  const char* name;
  std::string text;
  int columns;
  std::vector<std::string> rows;
};

std::ostream& operator<<(std::ostream& out, const RowsCase& c) { return out << c.name; }

class TerminalRowsTest : public testing::TestWithParam<RowsCase> {};

TEST_P(TerminalRowsTest, WrapsAtBlanksWithinTheWidth) {
  EXPECT_EQ(TerminalRows(GetParam().text, GetParam().columns), GetParam().rows);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TerminalRowsTest,
    testing::Values(
        RowsCase{"nothing", "", 10, {}}, RowsCase{"only blanks", "   \t ", 10, {}},
        RowsCase{"fits exactly", "abc def", 7, {"abc def"}},
        RowsCase{"wraps between words", "one two three", 7, {"one two", "three"}},
        RowsCase{"runs of blanks count once", "a   b  ", 10, {"a b"}},
        RowsCase{"line breaks start rows", "a\nb c\n\nd", 10, {"a", "b c", "d"}},
        RowsCase{"a long word is cut", "ab abcdefghij", 4, {"ab", "abcd", "efgh", "ij"}},
        RowsCase{"one column", "ab", 1, {"a", "b"}},
        RowsCase{"no width at all still prints", "ab", 0, {"a", "b"}},
        // Hangul takes two columns a letter.
        RowsCase{"wide letters", "한국어 텍스트", 6, {"한국어", "텍스트"}},
        // Arabic in logical order, wrapped by words; its vowel marks take no column.
        RowsCase{
            "right to left stays in logical order", "مَرحبا يا صديقي", 8, {"مَرحبا يا", "صديقي"}}),
    [](const auto& info) {
      std::string name = info.param.name;
      for (char& c : name)
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

TEST(TerminalText, ControlCharactersNeverReachTheTerminal) {
  // An escape that would clear the screen, the C1 escape opener, a bell, a tab and a byte that
  // is no UTF-8.
  EXPECT_EQ(PrintableText("\x1b[2Jhi\a\tthere\xc2\x9b"
                          "31m\nnext\xff"),
            "[2Jhi there31m\nnext\xef\xbf\xbd");
  for (const std::string& row : TerminalRows("a\x1b]0;title\x07 b\rc", 80))
    for (char c : row) EXPECT_GE(static_cast<unsigned char>(c), 0x20) << row;
}

TEST(TerminalText, ColumnsCountWhatATerminalDraws) {
  EXPECT_EQ(ColumnsOf("abc"), 3);
  EXPECT_EQ(ColumnsOf("한국"), 4);
  EXPECT_EQ(ColumnsOf("مَ"), 1) << "the fatha sits on its letter";
  EXPECT_EQ(ColumnsOf("a\u200Fb"), 2) << "a right-to-left mark takes no room";
}

}  // namespace
}  // namespace engine
