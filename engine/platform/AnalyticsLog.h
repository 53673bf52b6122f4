#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/platform/Platform.h"

namespace engine {

// The desktop's analytics: each event the game sends is one JSON line,
// {"time":"2026-12-26T10:21:17.042Z","event":"StartChapter3"}, appended to a file of the data
// folder, so that an author can see what players did. A line is written whole or not at all.
class AnalyticsLog {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";

  // Empty: there is no data folder, and events are only counted as lost.
  explicit AnalyticsLog(std::filesystem::path file) : file(std::move(file)) {}

  // False when the line could not be written; the first failure of a run of them is one
  // warning line, the rest are quiet until a line is written again.
  bool Append(const ClockReading& at, std::string_view event);

  static std::string Line(const ClockReading& at, std::string_view event);
  // "2026-12-26T10:21:17.042Z"
  static std::string UtcTimeText(double utcSeconds);

  const std::filesystem::path& File() const { return file; }

 private:
  bool Write(const std::string& line, std::string* problem) const;

  std::filesystem::path file;
  bool failing = false;
};

}  // namespace engine
