/*
 * Turns an event and a clock reading into one JSON line and adds it to the end of a file. Append
 * builds the text with Line, which takes its timestamp from UtcTimeText, and passes it to Write,
 * which opens and closes the file for that line alone. The outcome sets failing, which decides
 * whether a lost event is logged.
 */
#include "engine/platform/AnalyticsLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "engine/base/JsonText.h"
#include "engine/base/Log.h"
#include "engine/platform/WriteAll.h"

namespace engine {

std::string AnalyticsLog::UtcTimeText(double utcSeconds) {
  double whole = std::floor(utcSeconds);
  // Rounding can reach 1000: for 5.9996 the fraction gives 1000 ms, and the carry below makes that
  // 6.000.
  int millis = static_cast<int>(std::lround((utcSeconds - whole) * 1000));
  if (millis == 1000) {
    whole += 1;
    millis = 0;
  }
  const std::time_t seconds = static_cast<std::time_t>(whole);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, millis);
  return text;
}

std::string AnalyticsLog::Line(const ClockReading& at, std::string_view event) {
  return "{\"time\":" + JsonQuoted(UtcTimeText(at.utcSeconds)) + ",\"event\":" + JsonQuoted(event) +
         "}\n";
}

bool AnalyticsLog::Append(const ClockReading& at, std::string_view event) {
  std::string problem;
  const bool written = file.empty() ? (problem = "there is no data folder", false)
                                    : Write(Line(at, event), &problem);
  if (written) {
    failing = false;
  } else if (!failing) {
    failing = true;
    Log::Warning("Analytics event " + JsonQuoted(event) + " not written: " + problem +
                 "; later events are lost too until one can be written");
  }
  return written;
}

bool AnalyticsLog::Write(const std::string& line, std::string* problem) const {
  const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    *problem = file.string() + " cannot be opened (" + std::strerror(errno) + ")";
    return false;
  }
  struct stat before {};
  // The size before writing is where a partly written line is cut off again.
  const bool sized = ::fstat(fd, &before) == 0;
  const size_t done = WriteAll(fd, line);
  // Kept at once, since later calls may change errno; a short write that leaves it 0 is reported
  // as EIO.
  const int writeError = errno;
  bool ok = done == line.size();
  if (!ok) {
    *problem = file.string() + " cannot be written (" +
               std::strerror(writeError != 0 ? writeError : EIO) + ")";
    // Half a line would spoil the file for whoever reads it: take it back.
    if (done > 0 && sized && ::ftruncate(fd, before.st_size) != 0)
      *problem += ", and the part written could not be taken back";
  }
  // An error from close() also counts as a failed line, but does not replace an earlier problem.
  if (::close(fd) != 0 && ok) {
    *problem = file.string() + " cannot be written (" + std::strerror(errno) + ")";
    ok = false;
  }
  return ok;
}

}  // namespace engine
