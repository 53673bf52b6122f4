#include "engine/base/Log.h"

#include <gtest/gtest.h>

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
  EXPECT_EQ(outer.Texts(LogLevel::Info), (std::vector<std::string>{"a", "b"}));
}

}  // namespace
}  // namespace engine
