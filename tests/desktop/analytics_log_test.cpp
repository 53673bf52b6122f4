/*
 * Checks the log that keeps analytics events as one JSON object per line. The static functions
 * that format a line and a time are tested on their own first, then Append is run on real files.
 * Together they fix that events from several runs add up in one file, and that a log which cannot
 * be written returns false and warns once.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/platform/AnalyticsLog.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

using testing_support::FileText;

TEST(AnalyticsLog, EventTextsBecomeValidJsonLines) {
  struct Case {
    const char* event;
    const char* json;
  };
  // Quotes, backslashes and control characters are escaped, while valid UTF-8 passes unchanged. An
  // invalid byte becomes U+FFFD: in "a\xC3 b" only the C3 is replaced and the space after it is
  // kept. The last case is an encoded surrogate, which UTF-8 forbids, and gives one replacement
  // for each of its three bytes.
  const Case cases[] = {
      {"StartChapter3", R"("StartChapter3")"},
      {R"(say "hi" \ bye)", R"("say \"hi\" \\ bye")"},
      {"two\nlines\ttab\r", R"("two\nlines\ttab\r")"},
      {"bell\x07", R"("bell\u0007")"},
      {"\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7", "\"\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7\""},
      // A broken sequence and a lone continuation byte are not UTF-8.
      {"a\xC3 b\x80", "\"a\xEF\xBF\xBD b\xEF\xBF\xBD\""},
      {"\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AnalyticsLog::Line({0, 0}, c.event),
              std::string(R"({"time":"1970-01-01T00:00:00.000Z","event":)") + c.json + "}\n")
        << c.event;
  }
  EXPECT_EQ(AnalyticsLog::UtcTimeText(1798280477.25), "2026-12-26T10:21:17.250Z");
  // Rounded to the nearest millisecond before being split into fields, so the carry reaches the
  // minute instead of printing 60 seconds.
  EXPECT_EQ(AnalyticsLog::UtcTimeText(59.9996), "1970-01-01T00:01:00.000Z");
}

TEST(AnalyticsLog, AppendsAcrossRunsAndSaysOnceWhenItCannot) {
  testing_support::TempFolder folder;
  const auto file = folder / AnalyticsLog::kFileName;
  {
    // The inner scope ends the first log before the second opens the same file, as two runs of the
    // game would. The 3600 beside the time leaves the written UTC time unchanged: 100 s is
    // 00:01:40.
    AnalyticsLog log(file);
    EXPECT_TRUE(log.Append({100, 3600}, "first"));
  }
  AnalyticsLog again(file);
  EXPECT_TRUE(again.Append({101.5, 0}, "second"));
  EXPECT_EQ(FileText(file),
            "{\"time\":\"1970-01-01T00:01:40.000Z\",\"event\":\"first\"}\n"
            "{\"time\":\"1970-01-01T00:01:41.500Z\",\"event\":\"second\"}\n");

  // A data folder that is a file: nothing is written, and the player's game goes on.
  folder.Write("not-a-folder", "x");
  LogCapture captured;
  AnalyticsLog blocked(folder / "not-a-folder" / AnalyticsLog::kFileName);
  EXPECT_FALSE(blocked.Append({0, 0}, "a"));
  EXPECT_FALSE(blocked.Append({0, 0}, "b"));
  // Two appends failed but there is one warning, and it names the first event.
  ASSERT_EQ(captured.Texts(LogLevel::Warning).size(), 1u);
  EXPECT_NE(captured.Texts(LogLevel::Warning)[0].find("Analytics event \"a\" not written"),
            std::string::npos)
      << captured.Texts(LogLevel::Warning)[0];

  // With an empty path there is no file to write, and Append reports that by returning false.
  AnalyticsLog none{std::filesystem::path()};
  EXPECT_FALSE(none.Append({0, 0}, "c"));
}

}  // namespace
}  // namespace engine
