#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/core/Component.h"

namespace game {

// The chapter timers, on the service client's object so that they outlive scenes. A chapter
// that waits to open records in the settings store when its wait began (the first time
// anything asks how long is left), and the phone's native side is asked once to notify the
// player when the wait is over. The wait runs on the device's clock (Platform::Now).
class NotificationLogic : public engine::Component {
 public:
  // Seconds left of the chapter's wait ("3"), never more than its whole waiting time; zero or
  // less once it is over. The first query starts the wait. A stored start that cannot be read
  // counts as a wait that is over.
  int CheckChapterTime(const std::string& chapterName);
  // When the wait began, as seconds since 1970 UTC; starts it now when it has not begun.
  // Nothing when the stored start cannot be read (with a warning line naming its key).
  std::optional<double> GetChapterTime(const std::string& chapterName);
  // Starts the wait now and schedules its notification, unless it has begun already.
  void SetChapterTime(const std::string& chapterName);
  // The stored override ("Notify_Duration_Chapter_" + name), else the built-in waiting time.
  int GetChapterDurationInSeconds(const std::string& chapterName);
  void SetChapterDuration(const std::string& chapterName, int sec);

  // "05 s", "05:09 min", "2:05 h".
  static std::string GetFormatedTime(int second);
  // Two digits for 0 to 9, the plain number above.
  static std::string CheckBitNumber(int value);

  // Asks the native side to notify after secDuration seconds; `text` is the notification's
  // name ("chapter3"). A native side that does not take the call is logged, not raised.
  void SendNotification(const std::string& text, int secDuration);
  // Asks the native side to cancel the notification of that name.
  void CloseNotification(const std::string& text);

  // Notification id by notification name: "chapter" + N gets 1112330 + N for every N from 2,
  // any other name 1112334.
  int getId(const std::string& text);
  // Notification text by notification name, in the current language.
  std::string getText(const std::string& text);
  // Built-in waiting time in seconds by chapter name.
  int getSecond(const std::string& text);

 private:
  std::map<std::string, int> dicNotifikacijeID;
  std::map<std::string, std::string> dicNotifikacijeText;
  std::map<std::string, int> dicNotifikacijeSecond;
  int defaultDuration = 3;  // hours, for a chapter the table does not list
};

}  // namespace game
