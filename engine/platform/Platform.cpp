#include "engine/platform/Platform.h"

#include "engine/base/Log.h"

namespace engine {

bool Platform::OpenURL(std::string_view url) {
  if (!urlOpener) {
    Log::Error("OpenURL refused: " + std::string(url));
    return false;
  }
  return urlOpener(url);
}

void Platform::CallNative(const std::string& method, const std::vector<NativeArg>& args) {
  if (!native || !native->Call(method, args)) throw NativeCallUnavailable(method);
}

}  // namespace engine
