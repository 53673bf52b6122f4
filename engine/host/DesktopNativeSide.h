#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/AnalyticsLog.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/NotificationSchedule.h"
#include "engine/platform/Platform.h"

namespace engine {

class World;

// What the desktop lends the native side; the window host fills it in.
class DesktopServices {
 public:
  virtual ~DesktopServices() = default;
  // Why notifications cannot be shown here (no session bus, no notification service), or
  // empty when they can. Asked once.
  virtual std::string NotificationProblem() = 0;
  // Shows a notification now; false with the reason in problem.
  virtual bool ShowNotification(const std::string& title, const std::string& text,
                                std::string* problem) = 0;
  virtual bool SetClipboardText(const std::string& text, std::string* problem) = 0;
};

// The desktop's native side: it does, in the desktop's own way, what a phone's does for each
// method the game calls, and writes each call to the log as the other hosts do ("Native call:
// ..."):
// - "sendNotification" / "cancelNotification": a schedule kept in the data folder; a
//   notification is shown through the desktop's notification service when it is due, or at
//   the next start when its time came while the game was closed;
// - "startAction": "Reward" plays the rewarded video's stand-in (the game's input off
//   meanwhile, the reward when it has run to its end), "Exit" asks whether to quit and quits,
//   saved, on yes; other actions show nothing;
// - "CheckConsent": asks whether advertising may be personalised, keeps the answer in the
//   settings store and reports it;
// - "flurryAnalytics": one JSON line in analytics.jsonl of the data folder;
// - "ShareToAll": the picture copied into the pictures folder, the link put on the clipboard,
//   a message saying where the picture went;
// - "LoadFbVideo": nothing.
// At the start, once the loading scene is up, it reports that there is no start advertisement
// (OnStartAdCallback), whether the player is in the EU, and the consent answer kept, or asks
// for it when there is none.
class DesktopNativeSide : public NativeSide {
 public:
  static constexpr int kRewardSeconds = 5;
  // The consent answer, "true" or "false", in the settings store.
  static constexpr const char* kConsentKey = "DesktopConsentPersonalizedAds";
  static constexpr const char* kNotificationTitle = "Amourette";

  DesktopNativeSide(World& world, std::shared_ptr<DesktopServices> services,
                    std::filesystem::path picturesFolder, const EnvironmentLookup& environment);

  bool Call(const std::string& method, const std::vector<NativeArg>& args) override;

  // Called by the host at every turn of its loop, while the game is in the background too:
  // shows the notifications that are due and, once, makes the start's reports. Seconds until
  // it next has something to do (FramePacer::kForever-like large value when nothing).
  double Pump();

  // From the locale: LC_ALL, else LC_MESSAGES, else LANG ("fr_FR.UTF-8" is in the EU).
  static bool InEuropeanUnion(const EnvironmentLookup& environment);

  const NotificationSchedule& Schedule() const { return schedule; }

 private:
  void SendNotification(const std::string& text, int seconds, int id);
  void StartAction(const std::string& action);
  void CheckConsent();
  void ShareToAll(const std::string& picture, const std::string& link);
  void ReportStart();
  void Callback(const std::string& method, const std::string& text = "");
  void ShowDue();
  bool CanNotify();

  World& world;
  std::shared_ptr<DesktopServices> services;
  std::filesystem::path picturesFolder;
  bool isEU = false;
  NotificationSchedule schedule;
  AnalyticsLog analytics;
  bool asked = false;         // the notification service was asked about
  std::string notifyProblem;  // why notifications cannot be shown
  bool startLooked = false;   // the start's reports were made, or are not for this run
};

}  // namespace engine
