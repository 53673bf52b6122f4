#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// One notification the game asked for: its id, its text and when it is due (seconds since
// 1970 UTC on the device's clock).
struct ScheduledNotification {
  int id = 0;
  std::string text;
  double dueUtcSeconds = 0;
  bool operator==(const ScheduledNotification&) const = default;
};

// The desktop's notifications still to come, kept in a file of the data folder so that one
// whose time comes while the game is closed is shown at the next start. Every change is saved
// at once, into a new file that then takes the old one's place, so the file is always either
// the old schedule or the new one.
class NotificationSchedule {
 public:
  static constexpr const char* kFileName = "notifications.tsv";

  // Reads the file when there is one; a line that cannot be read is left out, with a warning
  // line. Empty file name: the schedule lasts for this run only.
  explicit NotificationSchedule(std::filesystem::path file);

  // A new notification, or a new time and text for the one with that id.
  void Schedule(int id, std::string text, double dueUtcSeconds);
  // False when there was none with that id.
  bool Cancel(int id);
  // Takes out and returns those due at that time, earliest first.
  std::vector<ScheduledNotification> TakeDue(double nowUtcSeconds);
  std::optional<double> NextDue() const;
  const std::vector<ScheduledNotification>& Entries() const { return entries; }

 private:
  void Load();
  void Save();

  std::filesystem::path file;
  std::vector<ScheduledNotification> entries;
  bool saveFailing = false;
};

}  // namespace engine
