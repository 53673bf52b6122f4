#include "engine/platform/Platform.h"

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

ClockReading Platform::Now() const { return clock ? clock() : SystemNow(); }

ClockReading Platform::SystemNow() {
  const auto now = std::chrono::system_clock::now();
  ClockReading reading;
  reading.utcSeconds = std::chrono::duration<double>(now.time_since_epoch()).count();
  const std::time_t whole = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  if (localtime_r(&whole, &local) != nullptr)
    reading.utcOffsetSeconds = static_cast<int>(local.tm_gmtoff);
  return reading;
}

void Platform::CallNative(const std::string& method, const std::vector<NativeArg>& args) {
  if (!native || !native->Call(method, args)) throw NativeCallUnavailable(method);
}

}  // namespace engine
