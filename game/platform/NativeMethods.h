#pragma once

#include <string>

namespace engine {
class Platform;
}

namespace game {

// The methods of the phone's native side the game calls, with their arguments in the order
// the native side expects. These calls are not guarded: when the native side does not take
// one, engine::NativeCallUnavailable reaches the caller, whose callback the engine then ends
// with an error log line (or the caller catches it, as the chapter notifications do).
class NativeMethods {
 public:
  NativeMethods() = delete;

  static constexpr const char* sendNotification = "sendNotification";
  static constexpr const char* cancelNotification = "cancelNotification";
  static constexpr const char* shareToAll = "ShareToAll";
  static constexpr const char* startAction = "startAction";
  static constexpr const char* checkConsent = "CheckConsent";
  static constexpr const char* flurryAnalytics = "flurryAnalytics";
  static constexpr const char* loadFbVideo = "LoadFbVideo";

  static void SendNotification(engine::Platform& activity, const std::string& text,
                               int delaySeconds, int notificationId);
  static void CancelNotification(engine::Platform& activity, int notificationId);
  static void ShareToAll(engine::Platform& activity, const std::string& pngPath,
                         const std::string& linkText);
  static void StartAction(engine::Platform& activity, const std::string& actionName);
  static void CheckConsent(engine::Platform& activity);
};

}  // namespace game
