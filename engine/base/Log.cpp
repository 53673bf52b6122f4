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
  int nextId = 1;
  bool standardError = true;
  std::unique_ptr<std::ofstream> file;
};

LogHub& Hub() {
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

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
  LogEntry entry{level, std::string(text)};
  std::vector<Sink> sinks;
  {
    LogHub& hub = Hub();
    std::lock_guard lock(hub.mutex);
    if (hub.standardError) {
      std::cerr << LogLevelPrefix(level) << entry.text << '\n';
    }
    if (hub.file) {
      *hub.file << LogLevelPrefix(level) << entry.text << '\n';
      hub.file->flush();
    }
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
  hub.file.reset();
  if (path.empty()) return true;
  auto file = std::make_unique<std::ofstream>(path, std::ios::app);
  if (!*file) return false;
  hub.file = std::move(file);
  return true;
}

namespace {
bool StandardErrorEnabled() {
  LogHub& hub = Hub();
  std::lock_guard lock(hub.mutex);
  return hub.standardError;
}
}  // namespace

LogCapture::LogCapture(bool silenceStandardError) {
  sinkId = Log::AddSink([this](const LogEntry& e) { entries.push_back(e); });
  if (silenceStandardError && StandardErrorEnabled()) {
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

int LogCapture::Count(LogLevel level, std::string_view text) const {
  int n = 0;
  for (const auto& e : entries)
    if (e.level == level && e.text == text) ++n;
  return n;
}

}  // namespace engine
