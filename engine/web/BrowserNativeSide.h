#pragma once

#include <string>
#include <vector>

#include "engine/platform/Platform.h"

namespace engine::web {

// The native side of the browser: each call goes to the page's script (window.amourette.
// native), which does what the phone's native side would with the Web APIs at hand. The call
// is written to the log as the headless host writes it ("Native call: method(...)").
class BrowserNativeSide : public NativeSide {
 public:
  bool Call(const std::string& method, const std::vector<NativeArg>& args) override;

  // The arguments as a JSON array: texts as strings, numbers as numbers, objects by path.
  static std::string ArgumentsJson(const std::vector<NativeArg>& args);
};

}  // namespace engine::web
