/*
 * Keeps timed notifications in memory and mirrors them to a tab-separated text file. The
 * constructor loads the file once; from then on the list in memory leads, and Schedule, Cancel and
 * TakeDue rewrite the whole file after changing it. A line holds the id, the due time in whole
 * seconds and the escaped text, and loading undoes the escaping. A failed save leaves the list in
 * memory as it is, so the run goes on with it.
 */
#include "engine/platform/NotificationSchedule.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/base/Numbers.h"
#include "engine/platform/WriteAll.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Load skips it because of the leading '#'.
constexpr const char* kHeader = "# amourette notifications: id, due (seconds since 1970 UTC), text";

// Tabs, line ends and backslashes would break the line apart.
std::string Escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// Undoes Escaped. A backslash at the very end or before a letter Escaped does not write gives
// nothing, and ParseLine then rejects the line.
std::optional<std::string> Unescaped(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    if (++i == text.size()) return std::nullopt;
    switch (text[i]) {
      case '\\':
        out += '\\';
        break;
      case 't':
        out += '\t';
        break;
      case 'n':
        out += '\n';
        break;
      case 'r':
        out += '\r';
        break;
      default:
        return std::nullopt;
    }
  }
  return out;
}

// With "7<tab>1700000000<tab>Hi" first is 1 and second is 12, so the due time is the 12 - 1 - 1 =
// 10 characters between them. The text is whatever follows the second tab.
std::optional<ScheduledNotification> ParseLine(const std::string& line) {
  const size_t first = line.find('\t');
  const size_t second = first == std::string::npos ? first : line.find('\t', first + 1);
  if (second == std::string::npos) return std::nullopt;
  int id = 0;
  double due = 0;
  std::optional<std::string> text = Unescaped(line.substr(second + 1));
  if (!ParseInt(line.substr(0, first), id) ||
      !ParseDouble(line.substr(first + 1, second - first - 1), due) || !text)
    return std::nullopt;
  return ScheduledNotification{id, std::move(*text), due};
}

// Writes the whole text to a new file beside `file`, then puts it in the old one's place.
bool ReplaceFile(const fs::path& file, const std::string& text, std::string* problem) {
  // In the same folder, so that the rename stays within one file system, where it replaces the old
  // file in one step.
  const fs::path part = fs::path(file).concat(".new");
  const int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    *problem = part.string() + " cannot be made (" + std::strerror(errno) + ")";
    return false;
  }
  // The data must be on the disk before the rename; otherwise a power cut could leave the final
  // name on an incomplete file.
  bool ok = WriteAll(fd, text) == text.size() && ::fsync(fd) == 0;
  // Kept before close can change it. WriteAll leaves errno at 0 when a write takes nothing without
  // an error, and EIO stands in for that.
  const int error = errno != 0 ? errno : EIO;
  if (::close(fd) != 0) ok = false;
  if (ok && std::rename(part.c_str(), file.c_str()) == 0) return true;
  *problem = file.string() + " cannot be written (" + std::strerror(ok ? errno : error) + ")";
  std::error_code ignored;
  fs::remove(part, ignored);
  return false;
}

}  // namespace

NotificationSchedule::NotificationSchedule(fs::path file) : file(std::move(file)) { Load(); }

void NotificationSchedule::Load() {
  if (file.empty()) return;
  std::ifstream in(file, std::ios::binary);
  if (!in) return;  // nothing scheduled yet
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (line.empty() || line[0] == '#') continue;
    std::optional<ScheduledNotification> entry = ParseLine(line);
    if (!entry) {
      Log::Warning(file.string() + ":" + std::to_string(number) +
                   ": not a notification (id, due time and text, tab-separated); left out");
      continue;
    }
    // Ids stay unique: when two lines have the same id, the later one wins.
    std::erase_if(entries, [&](const auto& e) { return e.id == entry->id; });
    entries.push_back(std::move(*entry));
  }
}

void NotificationSchedule::Save() {
  if (file.empty()) return;
  std::ostringstream text;
  text << kHeader << '\n';
  for (const ScheduledNotification& e : entries) {
    // The cast drops fractions; times from Schedule have none, as it rounds them up.
    text << e.id << '\t' << static_cast<long long>(e.dueUtcSeconds) << '\t' << Escaped(e.text)
         << '\n';
  }
  std::string problem;
  if (ReplaceFile(file, text.str(), &problem)) {
    // A success arms the warning again, so a row of failed saves is logged once and not at each
    // change.
    saveFailing = false;
  } else if (!saveFailing) {
    saveFailing = true;
    Log::Warning("Notifications cannot be kept for the next start: " + problem +
                 "; they are shown while the game runs");
  }
}

void NotificationSchedule::Schedule(int id, std::string text, double dueUtcSeconds) {
  // Together with the rounding up below, this leaves one entry per id that is not due before the
  // time asked for: 100.2 becomes 101.
  std::erase_if(entries, [&](const auto& e) { return e.id == id; });
  // Whole seconds, as they are kept in the file.
  entries.push_back({id, std::move(text), std::ceil(dueUtcSeconds)});
  Save();
}

bool NotificationSchedule::Cancel(int id) {
  const size_t removed = std::erase_if(entries, [&](const auto& e) { return e.id == id; });
  if (removed > 0) Save();
  return removed > 0;
}

std::vector<ScheduledNotification> NotificationSchedule::TakeDue(double nowUtcSeconds) {
  std::vector<ScheduledNotification> due;
  for (const ScheduledNotification& e : entries)
    if (e.dueUtcSeconds <= nowUtcSeconds) due.push_back(e);
  // Leaving here when nothing is due spares a file write, so asking often is cheap.
  if (due.empty()) return due;
  std::erase_if(entries, [&](const auto& e) { return e.dueUtcSeconds <= nowUtcSeconds; });
  // Entries stand in the order they were scheduled, not by time. The stable sort keeps that order
  // among equal times.
  std::stable_sort(due.begin(), due.end(),
                   [](const auto& a, const auto& b) { return a.dueUtcSeconds < b.dueUtcSeconds; });
  // Saved before they are handed out, so that the next start does not load them again.
  Save();
  return due;
}

// The list is not sorted by time, so all of it is searched; nothing is returned when it is empty.
std::optional<double> NotificationSchedule::NextDue() const {
  std::optional<double> next;
  for (const ScheduledNotification& e : entries)
    if (!next || e.dueUtcSeconds < *next) next = e.dueUtcSeconds;
  return next;
}

}  // namespace engine
