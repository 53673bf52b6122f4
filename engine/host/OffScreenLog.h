#pragma once

#include <filesystem>
#include <vector>

#include "engine/base/Log.h"

namespace engine {

// Keeps the log off the screen, for the text mode, whose screen is the player's: from its
// making nothing goes to standard error, and entries are held until WriteTo names the file they
// belong in (the data folder is known only once the world is set up).
class OffScreenLog {
 public:
  static constexpr const char* kFileName = "amourette.log";
  static constexpr const char* kPreviousFileName = "amourette.log.old";

  OffScreenLog();
  ~OffScreenLog();
  OffScreenLog(const OffScreenLog&) = delete;
  OffScreenLog& operator=(const OffScreenLog&) = delete;

  // The log goes to kFileName in that folder from now on, the entries held so far first; the
  // log of the run before is kept as kPreviousFileName. False when the file cannot be written:
  // the log is then dropped.
  bool WriteTo(const std::filesystem::path& folder);

 private:
  std::vector<LogEntry> held;
  int sinkId = -1;
  bool standardErrorWas = true;
};

}  // namespace engine
