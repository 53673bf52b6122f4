/*
 * Keeps one process-wide log behind a mutex. Write formats an entry for standard error and the
 * optional file while it holds the lock, then releases it and hands the unescaped entry to a copy
 * of the sink list. The functions that add sinks or switch outputs change the same hub under the
 * same lock. LogCapture is itself such a sink, registered for as long as it lives.
 */
#include "engine/base/Log.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>

namespace engine {
namespace {

// The log is the one process-wide service: any code, including static game state, writes to it.
struct LogHub {
  std::mutex mutex;
  std::map<int, Log::Sink> sinks;
  // Only counts up, so the id of a removed sink is not handed to a later one.
  int nextId = 1;
  bool standardError = true;
  std::unique_ptr<std::ofstream> file;
};

LogHub& Hub() {
  // Built on the first call, so static initializers in other files can log whatever order they run
  // in.
  static LogHub hub;
  return hub;
}

}  // namespace

std::string_view LogLevelPrefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "[info] ";
    case LogLevel::Warning:
      return "[warning] ";
    case LogLevel::Error:
      return "[error] ";
  }
  return "[info] ";
}

std::string EscapeControlCharacters(std::string_view text) {
  static constexpr char hex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c < 0x20 || c == 0x7F) {
      out += "\\x";
      // High half first: 0x1b is written as \x1b.
      out += hex[c >> 4];
      out += hex[c & 0xF];
    } else if (c == 0xC2 && i + 1 < text.size() &&
               static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
               static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
      // The C1 controls in UTF-8: a terminal takes U+009B as the start of an escape sequence.
      const auto second = static_cast<unsigned char>(text[++i]);
      out += "\\u00";
      out += hex[second >> 4];
      out += hex[second & 0xF];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

std::string FormatLogLine(const LogEntry& entry) {
  return std::string(LogLevelPrefix(entry.level)) + EscapeControlCharacters(entry.text);
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
  LogEntry entry{level, std::string(text)};
  std::vector<Sink> sinks;
  {
    LogHub& hub = Hub();
    std::lock_guard lock(hub.mutex);
    if (hub.standardError || hub.file) {
      const std::string line = FormatLogLine(entry);
      if (hub.standardError) std::cerr << line << '\n';
      if (hub.file) {
        *hub.file << line << '\n';
        // Flushed for each entry, so that a crash soon after does not lose the line in the
        // stream's buffer.
        hub.file->flush();
      }
    }
    // The sinks are copied while the lock is held. One that adds or removes sinks changes the
    // hub's map, not the list being walked, so the change takes effect from the next entry
    // written.
    sinks.reserve(hub.sinks.size());
    for (auto& [id, sink] : hub.sinks) sinks.push_back(sink);
  }
  // Sinks run outside the lock so that one may write to the log itself.
  for (auto& sink : sinks) sink(entry);
}

int Log::AddSink(Sink sink) {
  LogHub& hub = Hub();
  std::lock_guard lock(hub.mutex);
  int id = hub.nextId++;
  hub.sinks[id] = std::move(sink);
  return id;
}

void Log::RemoveSink(int id) {
  LogHub& hub = Hub();
  std::lock_guard lock(hub.mutex);
  hub.sinks.erase(id);
}

void Log::SetStandardErrorEnabled(bool enabled) {
  LogHub& hub = Hub();
  std::lock_guard lock(hub.mutex);
  hub.standardError = enabled;
}

bool Log::SetFile(const std::string& path) {
  LogHub& hub = Hub();
  std::lock_guard lock(hub.mutex);
  // The old file is closed before the new one is opened, so a path that fails to open leaves the
  // log without a file.
  hub.file.reset();
  if (path.empty()) return true;
  auto file = std::make_unique<std::ofstream>(path, std::ios::app);
  if (!*file) return false;
  hub.file = std::move(file);
  return true;
}

bool Log::StandardErrorEnabled() {
  LogHub& hub = Hub();
  std::lock_guard lock(hub.mutex);
  return hub.standardError;
}

LogCapture::LogCapture(bool silenceStandardError) {
  // The sink captures this, so the object must stay at one address; that is why copying is deleted
  // and the destructor removes the sink.
  sinkId = Log::AddSink([this](const LogEntry& e) { entries.push_back(e); });
  // Only the capture that turned standard error off turns it on again. With two nested captures,
  // the inner one finds it off already and leaves it so when it ends.
  if (silenceStandardError && Log::StandardErrorEnabled()) {
    restoreStandardError = true;
    Log::SetStandardErrorEnabled(false);
  }
}

LogCapture::~LogCapture() {
  Log::RemoveSink(sinkId);
  if (restoreStandardError) Log::SetStandardErrorEnabled(true);
}

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
  std::vector<std::string> out;
  for (const auto& e : entries)
    if (e.level == level) out.push_back(e.text);
  return out;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
  return Count(level, text) > 0;
}

// Compares whole texts, not parts: an entry "disk full" does not count for "disk".
int LogCapture::Count(LogLevel level, std::string_view text) const {
  int n = 0;
  for (const auto& e : entries)
    if (e.level == level && e.text == text) ++n;
  return n;
}

}  // namespace engine
