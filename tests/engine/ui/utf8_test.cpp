// The one UTF-8 decoder: what it takes for a letter, and that counting, splitting, cutting and
// deleting letters all agree with it, also on text that is not well-formed.
#include "engine/ui/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

using CodePoints = std::vector<char32_t>;

// Decoding, counting and splitting run over one table, so a change to what counts as a letter has
// to reach all three. Broken input gives one U+FFFD for each byte, not for each sequence: E2 82
// lacks its third byte and yields two.
TEST(Utf8, DecodesWellFormedTextAndReplacesEachBrokenByteWithOneReplacementCharacter) {
  // A literal is split after a hex escape when a hex digit follows, since "\x80b" would be read as
  // one escape.
  const struct {
    const char* what;
    std::string text;
    CodePoints decoded;
  } cases[] = {
      {"ascii", "Ana", {'A', 'n', 'a'}},
      {"two, three and four bytes", "é\u062B\U0001F496", {0xE9, 0x062B, 0x1F496}},
      {"a stray continuation byte",
       "a\x80"
       "b",
       {'a', 0xFFFD, 'b'}},
      {"a sequence cut short", "\xE2\x82", {0xFFFD, 0xFFFD}},
      {"an overlong slash", "\xC0\xAF", {0xFFFD, 0xFFFD}},
      {"a surrogate", "\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},
      {"past U+10FFFF", "\xF4\x90\x80\x80", {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}},
      {"a byte that starts nothing",
       "\xFF"
       "a",
       {0xFFFD, 'a'}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(DecodeUtf8(c.text), c.decoded);
    EXPECT_EQ(CodePointCount(c.text), c.decoded.size());
    const std::vector<std::string> pieces = SplitCodePoints(c.text);
    ASSERT_EQ(pieces.size(), c.decoded.size());
    // Joining gives the input back byte for byte, so a broken piece holds its raw byte and not
    // U+FFFD.
    std::string joined;
    for (const std::string& piece : pieces) joined += piece;
    EXPECT_EQ(joined, c.text) << "the pieces are the text's own bytes";
  }
}

TEST(Utf8, CuttingAndDeletingTakeWholeLetters) {
  // One, two, four and one bytes: four letters in eight bytes. Asking for nine letters gives the
  // whole text.
  const std::string text = "aé\U0001F496z";
  EXPECT_EQ(FirstCodePoints(text, 2), "aé");
  EXPECT_EQ(FirstCodePoints(text, 3), "aé\U0001F496");
  EXPECT_EQ(FirstCodePoints(text, 9), text);

  std::string typed = "aé\U0001F496";
  ASSERT_TRUE(PopLastCodePoint(typed));
  EXPECT_EQ(typed, "aé");
  ASSERT_TRUE(PopLastCodePoint(typed));
  EXPECT_EQ(typed, "a");
  std::string broken = "a\xE2\x82";
  ASSERT_TRUE(PopLastCodePoint(broken));
  EXPECT_EQ(broken, "a\xE2") << "one broken byte is one letter";
  std::string empty;
  EXPECT_FALSE(PopLastCodePoint(empty));

  // U+0085 is a control character although it takes two bytes, so it goes; U+00A0, just past that
  // range, stays.
  EXPECT_EQ(WithoutControlCharacters("a\tb\nc\u0085d\u00A0e"), "abcd\u00A0e");
}

TEST(Utf8, EncodingGivesBackWhatDecodingRead) {
  std::string out;
  for (char32_t c : CodePoints{'A', 0xE9, 0x062B, 0xFEFB, 0x1F496}) AppendUtf8(out, c);
  EXPECT_EQ(out, "Aé\u062B\uFEFB\U0001F496");
  EXPECT_EQ(DecodeUtf8(out), (CodePoints{'A', 0xE9, 0x062B, 0xFEFB, 0x1F496}));
  // A surrogate and a value past U+10FFFF have no UTF-8 form, so each is written as U+FFFD.
  std::string replaced;
  AppendUtf8(replaced, 0xD800);
  AppendUtf8(replaced, 0x110000);
  EXPECT_EQ(replaced, "\uFFFD\uFFFD");
}

}  // namespace
}  // namespace engine
