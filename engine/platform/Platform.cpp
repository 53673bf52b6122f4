/*
 * Passes the game's requests to functions that the host plugs in. When none is set, opening an
 * address or taking a screenshot is refused with a log line, a native call throws, and the clock
 * falls back to the system's.
 */
#include "engine/platform/Platform.h"

#include <poll.h>

#include <chrono>
#include <ctime>

#include "engine/base/Log.h"

namespace engine {

bool Platform::OpenURL(std::string_view url) {
  if (!urlOpener) {
    Log::Error("OpenURL refused: " + std::string(url));
    return false;
  }
  return urlOpener(url);
}

bool Platform::CaptureScreenshot(const std::filesystem::path& file) {
  if (!screenCapture) {
    Log::Error("Cannot take a screenshot: nothing is shown on a screen here (" + file.string() +
               ")");
    return false;
  }
  screenCapture(file);
  return true;
}

ClockReading Platform::Now() const { return clock ? clock() : SystemNow(); }

ClockReading Platform::SystemNow() {
  const auto now = std::chrono::system_clock::now();
  ClockReading reading;
  reading.utcSeconds = std::chrono::duration<double>(now.time_since_epoch()).count();
  const std::time_t whole = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  // When the local time cannot be worked out the offset stays 0, which reads as UTC.
  if (localtime_r(&whole, &local) != nullptr)
    reading.utcOffsetSeconds = static_cast<int>(local.tm_gmtoff);
  return reading;
}

void Platform::CallNative(const std::string& method, const std::vector<NativeArg>& args) {
  if (!native || !native->Call(method, args)) throw NativeCallUnavailable(method);
}

void Platform::AddWakeDescriptor(int descriptor) {
  // A negative number is ignored, so the -1 of a watch that failed to start can be passed in.
  if (descriptor >= 0) wakeDescriptors.push_back(descriptor);
}

void Platform::RemoveWakeDescriptor(int descriptor) { std::erase(wakeDescriptors, descriptor); }

bool Platform::WakeDescriptorReady() const {
  std::vector<pollfd> polled;
  for (int descriptor : wakeDescriptors) polled.push_back({descriptor, POLLIN, 0});
  // poll also reports errors and hang-ups unasked, so these count as ready too.
  return !polled.empty() && poll(polled.data(), polled.size(), 0) > 0;
}

}  // namespace engine
