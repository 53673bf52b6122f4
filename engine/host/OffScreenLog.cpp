/*
 * Holds log entries in memory while standard error is switched off, then moves them to a file. The
 * constructor's sink captures this object, so WriteTo or the destructor has to remove it before
 * the object goes.
 */
#include "engine/host/OffScreenLog.h"

#include <fstream>
#include <system_error>

namespace engine {

OffScreenLog::OffScreenLog() {
  standardErrorWas = Log::StandardErrorEnabled();
  Log::SetStandardErrorEnabled(false);
  sinkId = Log::AddSink([this](const LogEntry& e) { held.push_back(e); });
}

OffScreenLog::~OffScreenLog() {
  if (sinkId >= 0) Log::RemoveSink(sinkId);
  Log::SetFile("");
  Log::SetStandardErrorEnabled(standardErrorWas);
}

bool OffScreenLog::WriteTo(const std::filesystem::path& folder) {
  if (sinkId >= 0) Log::RemoveSink(sinkId);
  // Tells the destructor, or a second call, that the sink is already removed.
  sinkId = -1;
  const std::filesystem::path file = folder / kFileName;
  std::error_code ignored;
  if (std::filesystem::exists(file, ignored))
    std::filesystem::rename(file, folder / kPreviousFileName, ignored);
  {
    // The inner block closes this stream before Log gets the same path.
    std::ofstream early(file, std::ios::trunc);
    if (!early) {
      held.clear();
      return false;
    }
    for (const LogEntry& entry : held) early << FormatLogLine(entry) << "\n";
  }
  held.clear();
  return Log::SetFile(file.string());
}

}  // namespace engine
