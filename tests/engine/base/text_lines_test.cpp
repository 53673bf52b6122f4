/*
 * Checks how offsets into a text become lines and columns, and how the XML reader uses them to
 * place parse errors and nodes. The XML test parses a broken text and then a good one into the
 * same document, so the second parse has to replace what the first left. Typed attribute reads
 * then tell a good, a bad and a missing value apart.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "engine/base/TextLines.h"
#include "engine/base/XmlRead.h"

namespace engine {
namespace {

TEST(TextLines, OffsetsBecomeLinesAndColumnsFromOne) {
  const std::string_view text = "ab\ncd\n\nefg";
  const TextLines lines(text);
  struct Case {
    std::ptrdiff_t offset;
    int line, column;
  };
  const Case cases[] = {{0, 1, 1}, {2, 1, 3}, {3, 2, 1},  {5, 2, 3},
                        {6, 3, 1}, {9, 4, 3}, {10, 4, 4}, {-1, 0, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(lines.LineAt(c.offset), c.line) << c.offset;
    EXPECT_EQ(lines.ColumnAt(c.offset), c.column) << c.offset;
  }
}

TEST(XmlRead, ParseErrorsNameTheirLineAndColumnAndAttributesReadByTheNumberRule) {
  const std::string_view broken = "<a>\n  <b></c>\n</a>";
  pugi::xml_document document;
  const std::optional<XmlParseError> error = ParseXml(document, broken, TextLines(broken));
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->line, 2);
  EXPECT_EQ(error->column, 8);  // at the name of the closing tag
  EXPECT_EQ(error->description, "Start-end tags mismatch");

  const std::string_view text = "<a>\n<b n=\" +2 \" f=\"nan\" t=\"1\"/>\n</a>";
  const TextLines lines(text);
  ASSERT_FALSE(ParseXml(document, text, lines).has_value());
  const pugi::xml_node b = document.child("a").child("b");
  EXPECT_EQ(LineOf(b, lines), 2);
  int n = 0;
  float f = 3;
  bool t = false;
  EXPECT_EQ(ReadAttribute(b, "n", n), AttributeRead::Read);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(ReadAttribute(b, "f", f), AttributeRead::Bad);
  EXPECT_EQ(f, 3) << "a refused value is left as it was";
  EXPECT_EQ(ReadAttribute(b, "t", t), AttributeRead::Read);
  EXPECT_TRUE(t);
  EXPECT_EQ(ReadAttribute(b, "missing", n), AttributeRead::Missing);
}

}  // namespace
}  // namespace engine
