#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
  LogLevel level = LogLevel::Info;
  std::string text;
  bool operator==(const LogEntry&) const = default;
};

// "[info] ", "[warning] ", "[error] "
std::string_view LogLevelPrefix(LogLevel level);

// Text with its control characters written out ("\n", "\r", "\t", "\x1b", "\u009b"), so that
// text from outside (web addresses, names, story text) can never break a log line or forge one.
std::string EscapeControlCharacters(std::string_view text);
// One written log line: the level's prefix and the text, control characters escaped.
std::string FormatLogLine(const LogEntry& entry);

// The development log. Game texts are exact: an entry keeps its level and its text unchanged.
// Sinks receive every entry; the standard error sink is on until a host says otherwise. What is
// written out (standard error, the log file) is one line per entry, as FormatLogLine gives it.
class Log {
 public:
  using Sink = std::function<void(const LogEntry&)>;

  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  // Returns an id for RemoveSink.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);

  static void SetStandardErrorEnabled(bool enabled);
  static bool StandardErrorEnabled();
  // Appends every entry to this file as "[level] text" lines; empty path closes it.
  static bool SetFile(const std::string& path);
};

// Collects the log while it lives; tests assert on what it caught.
class LogCapture {
 public:
  explicit LogCapture(bool silenceStandardError = true);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogEntry>& Entries() const { return entries; }
  std::vector<std::string> Texts(LogLevel level) const;
  std::vector<std::string> Errors() const { return Texts(LogLevel::Error); }
  bool Contains(LogLevel level, std::string_view text) const;
  int Count(LogLevel level, std::string_view text) const;
  void Clear() { entries.clear(); }

 private:
  std::vector<LogEntry> entries;
  int sinkId = -1;
  bool restoreStandardError = false;
};

}  // namespace engine
