/*
 * Forwards typed calls to Platform::CallNative, pairing a method name from the class's constants
 * with the arguments packed into one list.
 */
#include "game/platform/NativeMethods.h"

#include "engine/platform/Platform.h"

namespace game {

void NativeMethods::SendNotification(engine::Platform& activity, const std::string& text,
                                     int delaySeconds, int notificationId) {
  // Both numbers are ints in an untyped list, so swapping them would still compile: a delay of 60
  // with id 5 would arrive as a delay of 5 with id 60.
  activity.CallNative(sendNotification, {text, delaySeconds, notificationId});
}

void NativeMethods::CancelNotification(engine::Platform& activity, int notificationId) {
  activity.CallNative(cancelNotification, {notificationId});
}

void NativeMethods::ShareToAll(engine::Platform& activity, const std::string& pngPath,
                               const std::string& linkText) {
  activity.CallNative(shareToAll, {pngPath, linkText});
}

void NativeMethods::StartAction(engine::Platform& activity, const std::string& actionName) {
  activity.CallNative(startAction, {actionName});
}

void NativeMethods::CheckConsent(engine::Platform& activity) { activity.CallNative(checkConsent); }

}  // namespace game
