/*
 * Answers the game's native calls on a desktop and reports back through callbacks queued on the
 * world. Call checks the arguments and passes each known method on; questions and the video run as
 * overlays whose closures queue the result when they end. Input is turned off by a callback once
 * an overlay is up and turned on again by its closure. Pump, which the host has to keep calling,
 * shows due notifications and makes the start's reports once, after the first frame.
 */
#include "engine/host/DesktopNativeSide.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/host/NativeOverlay.h"
#include "engine/host/RecordingNativeSide.h"
#include "engine/platform/PicturesFolder.h"
#include "engine/storage/SettingsStore.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// In seconds, about 31 years: long enough to mean that nothing is waiting.
constexpr double kNothingToDo = 1e9;
constexpr const char* kServiceClient = "TarqestoCMS";

// With no data folder the path stays empty, rather than becoming a bare file name relative to the
// working directory.
fs::path InDataFolder(World& world, const char* name) {
  const fs::path& folder = world.GetPlatform().DataFolder();
  return folder.empty() ? fs::path() : folder / name;
}

const std::string* TextAt(const std::vector<NativeArg>& args, size_t i) {
  return i < args.size() ? std::get_if<std::string>(&args[i]) : nullptr;
}

const int* IntAt(const std::vector<NativeArg>& args, size_t i) {
  return i < args.size() ? std::get_if<int>(&args[i]) : nullptr;
}

}  // namespace

DesktopNativeSide::DesktopNativeSide(World& world, std::shared_ptr<DesktopServices> services,
                                     fs::path picturesFolder, const EnvironmentLookup& environment)
    : world(world),
      services(std::move(services)),
      picturesFolder(std::move(picturesFolder)),
      isEU(InEuropeanUnion(environment)),
      schedule(InDataFolder(world, NotificationSchedule::kFileName)),
      analytics(InDataFolder(world, AnalyticsLog::kFileName)) {}

// The first variable that is set and not empty decides alone: LC_ALL=C gives false even when LANG
// is fr_FR.UTF-8, because "C" has no underscore. For fr_FR.UTF-8 the underscore is at 2 and the
// two characters from 3 are "FR", which is in the list.
bool DesktopNativeSide::InEuropeanUnion(const EnvironmentLookup& environment) {
  std::string locale;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = environment(name);
    if (value != nullptr && *value != '\0') {
      locale = value;
      break;
    }
  }
  // language_TERRITORY.codeset@modifier
  const size_t underscore = locale.find('_');
  if (underscore == std::string::npos) return false;
  const std::string territory = locale.substr(underscore + 1, 2);
  static constexpr std::array<std::string_view, 27> kMembers = {
      "AT", "BE", "BG", "CY", "CZ", "DE", "DK", "EE", "ES", "FI", "FR", "GR", "HR", "HU",
      "IE", "IT", "LT", "LU", "LV", "MT", "NL", "PL", "PT", "RO", "SE", "SI", "SK"};
  return std::find(kMembers.begin(), kMembers.end(), territory) != kMembers.end();
}

// Returns true for each method known here, even when its arguments are wrong and nothing is done;
// false means only that the name is unknown.
bool DesktopNativeSide::Call(const std::string& method, const std::vector<NativeArg>& args) {
  Log::Info("Native call: " + RecordingNativeSide::Describe(method, args));
  const std::string* text = TextAt(args, 0);
  const auto wrong = [&](const char* wanted) {
    Log::Error("Native call " + method + " takes " + wanted + "; nothing done");
    return true;
  };
  if (method == "sendNotification") {
    const int* seconds = IntAt(args, 1);
    const int* id = IntAt(args, 2);
    if (!text || !seconds || !id) return wrong("a text, a delay in seconds and an id");
    SendNotification(*text, *seconds, *id);
  } else if (method == "cancelNotification") {
    const int* id = IntAt(args, 0);
    if (!id) return wrong("a notification id");
    schedule.Cancel(*id);
  } else if (method == "startAction") {
    if (!text) return wrong("an action name");
    StartAction(*text);
  } else if (method == "CheckConsent") {
    CheckConsent();
  } else if (method == "flurryAnalytics") {
    if (!text) return wrong("an event name");
    analytics.Append(world.GetPlatform().Now(), *text);
  } else if (method == "ShareToAll") {
    const std::string* link = TextAt(args, 1);
    if (!text || !link) return wrong("a picture file and a link");
    ShareToAll(*text, *link);
  } else if (method == "LoadFbVideo") {
    // There are no videos to load on the desktop.
  } else {
    return false;
  }
  return true;
}

void DesktopNativeSide::Callback(const std::string& method, const std::string& text) {
  world.QueueNativeCallback(kServiceClient, method, text);
}

// A negative delay counts as 0: at time 1000, -5 gives a due time of 1000, so it is due at once.
void DesktopNativeSide::SendNotification(const std::string& text, int seconds, int id) {
  const double due = world.GetPlatform().Now().utcSeconds + std::max(seconds, 0);
  schedule.Schedule(id, text, due);
}

void DesktopNativeSide::StartAction(const std::string& action) {
  std::string problem;
  World* w = &world;
  if (action == "Reward") {
    // Holds a pointer to the world and not to this object, so it relies only on the world being
    // alive when the video ends. The reward is queued before input is turned on again.
    auto ended = [w](bool watched) {
      if (watched) {
        w->QueueNativeCallback(kServiceClient, "RewardFinished", "1");
      } else {
        Log::Info("The rewarded video was closed before its end: no reward");
      }
      w->QueueNativeCallback(kServiceClient, "TurnOnUserInteraction", "");
    };
    // Text widgets do not wrap: the lines are broken here.
    if (!NativeOverlay::PlayVideo(world, kRewardSeconds, "Rewarded video",
                                  "A video would play here.\nWhen it has run to its end,\nthe "
                                  "chapter opens.",
                                  ended, &problem)) {
      Log::Warning("The rewarded video cannot be shown: " + problem + "; no reward");
      return;
    }
    // Skipped when the video could not start, since input is turned on again only by the closure.
    Callback("TurnOffUserInteraction");
  } else if (action == "Exit") {
    auto ended = [w](bool quit) {
      w->QueueNativeCallback(kServiceClient, "TurnOnUserInteraction", "");
      if (!quit) return;
      // As a phone's game does when it goes to the background: progress saved, then the end.
      if (!w->ApplicationPaused()) w->SetApplicationPaused(true);
      if (SettingsStore* settings = w->GetSettings()) settings->Save();
      // Comes after the save, so that the settings are stored before the quit is requested.
      w->GetPlatform().Quit();
    };
    if (!NativeOverlay::Ask(world, "Quit Amourette?", "Quit", "Keep playing", ended, &problem)) {
      Log::Warning("The question whether to quit cannot be shown: " + problem +
                   "; the game goes on");
      return;
    }
    Callback("TurnOffUserInteraction");
  }
  // "Click", "Video" and the rest: there are no advertisements on the desktop.
}

// The answer is saved before it is reported, so ReportStart finds it at the next start and does
// not ask again. Without a settings store it is only reported.
void DesktopNativeSide::CheckConsent() {
  std::string problem;
  World* w = &world;
  auto ended = [w](bool yes) {
    const std::string answer = yes ? "true" : "false";
    if (SettingsStore* settings = w->GetSettings()) {
      settings->SetString(kConsentKey, answer);
      settings->Save();
    }
    w->QueueNativeCallback(kServiceClient, "OnConsentCallback", answer);
    w->QueueNativeCallback(kServiceClient, "TurnOnUserInteraction", "");
  };
  if (!NativeOverlay::Ask(world,
                          "May the game choose the\nadvertisements it shows you\nby what it "
                          "knows of you?",
                          "Yes", "No", ended, &problem)) {
    Log::Warning("The consent question cannot be shown: " + problem +
                 "; nothing is kept, and it is asked again");
    return;
  }
  Callback("TurnOffUserInteraction");
}

void DesktopNativeSide::ShareToAll(const std::string& picture, const std::string& link) {
  std::string problem;
  if (picturesFolder.empty()) {
    Log::Warning("The picture was not shared: there is no pictures folder (no home folder)");
    return;
  }
  const fs::path copy = CopyPictureInto(picture, picturesFolder / "Amourette",
                                        world.GetPlatform().Now().utcSeconds, &problem);
  if (copy.empty()) {
    Log::Warning("The picture was not shared: " + problem);
    return;
  }
  Log::Info("Picture shared as " + copy.string());
  std::string message = "The picture is in\n" + copy.parent_path().string() + "\nas " +
                        copy.filename().string() + ".";
  // A clipboard failure does not undo the sharing: the message then just lacks its last line.
  // Without services the call is skipped, so the log supplies its own reason.
  if (!services || !services->SetClipboardText(link, &problem)) {
    Log::Warning("The game's link was not put on the clipboard: " +
                 (services ? problem : std::string("there is no clipboard")));
  } else {
    message += "\nThe game's link is on the clipboard.";
  }
  if (!NativeToast::Show(world, message, &problem))
    Log::Warning("The message where the picture went cannot be shown: " + problem);
}

// Asks the service once and keeps the answer for this object's life. True also implies that
// services is not null, since a missing one leaves a reason in notifyProblem.
bool DesktopNativeSide::CanNotify() {
  if (!asked) {
    // Asked only once there is something to show: a game that never notifies says nothing.
    asked = true;
    notifyProblem = services ? services->NotificationProblem() : "there is no notification service";
    if (!notifyProblem.empty()) Log::Warning("Notifications cannot be shown: " + notifyProblem);
  }
  return notifyProblem.empty();
}

// Due notifications are shown before the next due time is read, so the wait returned is for what
// is left: due at 1010 and now 1007.5 gives 2.5, and a time already past gives 0.
double DesktopNativeSide::Pump() {
  ShowDue();
  if (!startLooked && world.FrameCount() > 0) {
    // Set before the checks, so a run that began in another scene is not reported when the loading
    // scene comes up later.
    startLooked = true;
    const std::vector<std::string>& builds = world.Scenes().BuildList();
    // Only a game that starts as a player's does, at its loading scene, has a start to report.
    if (!builds.empty() && world.Scenes().ActiveSceneName() == builds.front() &&
        world.Find(kServiceClient) != nullptr)
      ReportStart();
  }
  const std::optional<double> next = schedule.NextDue();
  if (!next) return kNothingToDo;
  return std::max(0.0, *next - world.GetPlatform().Now().utcSeconds);
}

void DesktopNativeSide::ShowDue() {
  const double now = world.GetPlatform().Now().utcSeconds;
  for (const ScheduledNotification& due : schedule.TakeDue(now)) {
    // A notification skipped here, or one that fails below, is not put back in the schedule.
    if (!CanNotify()) continue;
    std::string problem;
    if (services->ShowNotification(kNotificationTitle, due.text, &problem))
      Log::Info("Notification shown: " + due.text);
    else
      Log::Warning("Notification " + due.text + " cannot be shown: " + problem);
  }
}

// Queues the start advertisement's result, then the EU answer, then consent. A stored answer is
// reported at once; without one, or without a settings store, CheckConsent asks and its closure
// queues the same callback later.
void DesktopNativeSide::ReportStart() {
  Log::Info("No start advertisement on the desktop");
  Callback("OnStartAdCallback", "none on the desktop");
  Callback("IsEU", isEU ? "true" : "false");
  const SettingsStore* settings = world.GetSettings();
  if (settings != nullptr && settings->HasKey(kConsentKey))
    Callback("OnConsentCallback", settings->GetString(kConsentKey));
  else
    CheckConsent();
}

}  // namespace engine
