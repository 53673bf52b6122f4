#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class GameObject;

// A moment on the device's clock: seconds since 1970-01-01 00:00 UTC, and how far the device's
// local time was ahead of UTC at that moment (negative west of Greenwich).
struct ClockReading {
  double utcSeconds = 0;
  int utcOffsetSeconds = 0;
};

// One argument of a call into the phone's native side.
using NativeArg = std::variant<std::string, int, Ref<GameObject>>;

// Thrown by a native call that no implementation takes.
class NativeCallUnavailable : public std::runtime_error {
 public:
  explicit NativeCallUnavailable(const std::string& method)
      : std::runtime_error("no native implementation takes " + method) {}
};

// The phone's native side, supplied by the host. Call returns false when it does not take
// the method; the platform then throws NativeCallUnavailable.
class NativeSide {
 public:
  virtual ~NativeSide() = default;
  virtual bool Call(const std::string& method, const std::vector<NativeArg>& args) = 0;
};

// What the game needs from the machine it runs on.
class Platform {
 public:
  const std::filesystem::path& DataFolder() const { return dataFolder; }
  void SetDataFolder(std::filesystem::path folder) { dataFolder = std::move(folder); }

  // Opens a web address in the user's browser: only http and https (the opener refuses the
  // rest with an error log line). Without an opener the call is refused too.
  bool OpenURL(std::string_view url);
  void SetUrlOpener(std::function<bool(std::string_view)> opener) { urlOpener = std::move(opener); }

  // Writes what the screen shows to a PNG file once the frame being made is drawn; the host
  // says how. False, with an error log line, on a host that shows no screen.
  bool CaptureScreenshot(const std::filesystem::path& file);
  void SetScreenCapture(std::function<void(const std::filesystem::path&)> capture) {
    screenCapture = std::move(capture);
  }

  void Quit() { quitRequested = true; }
  bool QuitRequested() const { return quitRequested; }

  // Seconds until the screen may sleep; kNeverSleep, or kSystemSetting for the system's own.
  static constexpr int kNeverSleep = -1;
  static constexpr int kSystemSetting = -2;
  void SetSleepTimeout(int seconds) { sleepTimeout = seconds; }
  int SleepTimeout() const { return sleepTimeout; }

  // The device's clock and time zone: the system's, unless the host or a test sets another
  // (the headless host's follows game time).
  ClockReading Now() const;
  void SetClock(std::function<ClockReading()> reader) { clock = std::move(reader); }
  static ClockReading SystemNow();

  void SetNativeSide(std::shared_ptr<NativeSide> side) { native = std::move(side); }
  NativeSide* GetNativeSide() const { return native.get(); }
  // Calls a method of the native side; throws NativeCallUnavailable when none takes it.
  void CallNative(const std::string& method, const std::vector<NativeArg>& args = {});

  // Descriptors that become readable when something outside the game (a watched file, say)
  // needs a frame. A host that sleeps between frames wakes for them; the game reads them in
  // its own frame.
  void AddWakeDescriptor(int descriptor);
  void RemoveWakeDescriptor(int descriptor);
  bool HasWakeDescriptors() const { return !wakeDescriptors.empty(); }
  // Whether one of them is readable now (never waits).
  bool WakeDescriptorReady() const;

 private:
  std::filesystem::path dataFolder;
  std::function<bool(std::string_view)> urlOpener;
  std::function<void(const std::filesystem::path&)> screenCapture;
  std::function<ClockReading()> clock;
  std::shared_ptr<NativeSide> native;
  bool quitRequested = false;
  int sleepTimeout = kSystemSetting;  // until the game sets one
  std::vector<int> wakeDescriptors;
};

}  // namespace engine
