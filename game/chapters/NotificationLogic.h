#pragma once

#include <map>
#include <string>

#include "engine/core/Component.h"

namespace game {

// The chapter timers on the service client's object. For now it cancels a chapter's
// notification (a rewarded video opened the chapter early); the waiting times and the
// scheduling of notifications are still to come with the chapter timers.
class NotificationLogic : public engine::Component {
 public:
  // Asks the native side to cancel the notification of that name ("chapter3"). A native side
  // that does not take the call is logged, not raised.
  void CloseNotification(const std::string& text);

  // Notification id by notification name: "chapter2" .. "chapter20" get 1112332 .. 1112350.
  int getId(const std::string& text);

 private:
  std::map<std::string, int> dicNotifikacijeID;
};

}  // namespace game
