/*
 * Call stores the arguments as given, logs the line Describe builds from them, and answers true
 * whatever the method name.
 */
#include "engine/host/RecordingNativeSide.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/host/CommandLine.h"

namespace engine {

bool RecordingNativeSide::Call(const std::string& method, const std::vector<NativeArg>& args) {
  calls.push_back({method, args});
  Log::Info("Native call: " + Describe(method, args));
  return true;
}

std::string RecordingNativeSide::Describe(const std::string& method,
                                          const std::vector<NativeArg>& args) {
  std::string text = method + "(";
  for (size_t i = 0; i < args.size(); ++i) {
    if (i > 0) text += ", ";
    if (auto* s = std::get_if<std::string>(&args[i])) {
      text += Quote(*s);
    } else if (auto* n = std::get_if<int>(&args[i])) {
      text += std::to_string(*n);
    } else {
      // The reference is resolved when the text is made; one that yields no object reads null
      // without quotes, unlike a string argument "null".
      GameObject* o = std::get<Ref<GameObject>>(args[i]).Get();
      text += o ? o->Path() : "null";
    }
  }
  return text + ")";
}

}  // namespace engine
