/*
 * Checks the two forms a log entry takes. A LogCapture keeps the level and the exact text, while
 * the lines written to standard error and to the log file have their control characters escaped.
 * All of these hang on one shared Log, so captures can nest, and each must let go when its scope
 * ends.
 */
#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/platform/WebLink.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

TEST(Log, CaptureKeepsLevelAndExactText) {
  LogCapture capture;
  Log::Info("Vec je podeseno vreme za chapter_3");
  Log::Warning(" spaced  text ");
  Log::Error("THE END OF STORY!!!!");
  ASSERT_EQ(capture.Entries().size(), 3u);
  EXPECT_EQ(capture.Entries()[1], (LogEntry{LogLevel::Warning, " spaced  text "}));
  EXPECT_EQ(capture.Errors(), std::vector<std::string>{"THE END OF STORY!!!!"});
  EXPECT_EQ(capture.Count(LogLevel::Info, "Vec je podeseno vreme za chapter_3"), 1);
  EXPECT_FALSE(capture.Contains(LogLevel::Error, "Vec je podeseno vreme za chapter_3"));
}

TEST(Log, SinkRemovedWhenCaptureEnds) {
  LogCapture outer;
  {
    LogCapture inner;
    Log::Info("a");
    EXPECT_EQ(inner.Entries().size(), 1u);
  }
  Log::Info("b");
  // The inner capture did not keep "a" from the outer one: an entry reaches every capture that is
  // alive.
  EXPECT_EQ(outer.Texts(LogLevel::Info), (std::vector<std::string>{"a", "b"}));
}

// Sends std::cerr into a string while it lives.
class StandardErrorCapture {
 public:
  StandardErrorCapture() : old(std::cerr.rdbuf(text.rdbuf())) {
    Log::SetStandardErrorEnabled(true);
  }
  // Without this, std::cerr would go on writing into a buffer that is destroyed with this object.
  ~StandardErrorCapture() { std::cerr.rdbuf(old); }
  std::string Text() const { return text.str(); }

 private:
  // Must stay declared before old: members are initialised in this order, and old's initialiser
  // already uses this buffer.
  std::ostringstream text;
  std::streambuf* old;
};

// Text from outside can hold line breaks and escapes; written out, an entry stays one line, so
// it can neither forge a line nor drive the terminal. The entry itself keeps its exact text.
TEST(Log, WrittenLinesEscapeControlCharacters) {
  struct Case {
    std::string text;
    std::string written;
  };
  // The length 18 is given because the text holds a zero byte, where a plain literal would end.
  // U+009B (C2 9B) is a control character and is escaped, while U+00A0 (C2 A0) lies just past that
  // range and stays. That literal is split so that the 31 is not read as more hex digits.
  const Case cases[] = {
      {"plain text, \"quoted\" \\ \xC5\xBEurka", "plain text, \"quoted\" \\ \xC5\xBEurka"},
      {"a\nb\rc\td", "a\\nb\\rc\\td"},
      {std::string("nul\0bell\a\x1b[31mred\x7f", 18), "nul\\x00bell\\x07\\x1b[31mred\\x7f"},
      {"c1 \xC2\x9B"
       "31m, not c1 \xC2\xA0",
       "c1 \\u009b31m, not c1 \xC2\xA0"},
  };
  for (const Case& c : cases) EXPECT_EQ(EscapeControlCharacters(c.text), c.written) << c.written;

  testing_support::TempFolder folder;
  ASSERT_TRUE(Log::SetFile((folder / "game.log").string()));
  LogCapture capture(false);
  std::string standardError;
  {
    StandardErrorCapture err;
    // The opener would report success, so the error comes from the address being refused. What
    // follows the line break is made to look like an entry of its own.
    OpenWebAddress("https://example.com/\n[info] Native call: ShareToAll(\"x\")",
                   [](const std::string&) { return true; });
    standardError = err.Text();
  }
  Log::SetFile("");
  const std::string line =
      "[error] OpenURL refused: https://example.com/\\n[info] Native call: ShareToAll(\"x\")\n";
  EXPECT_EQ(standardError, line);
  std::ifstream file(folder / "game.log");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), line);
  EXPECT_EQ(capture.Errors(),
            std::vector<std::string>{
                "OpenURL refused: https://example.com/\n[info] Native call: ShareToAll(\"x\")"});
}

}  // namespace
}  // namespace engine
