/*
 * Turns each native call into a log line and a JSON text for the page's script, and hands the
 * script's answer back to the caller.
 */
#include "engine/web/BrowserNativeSide.h"

#include "engine/base/JsonText.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/host/RecordingNativeSide.h"
#include "engine/web/BrowserPage.h"

namespace engine::web {

std::string BrowserNativeSide::ArgumentsJson(const std::vector<NativeArg>& args) {
  std::string json = "[";
  for (size_t i = 0; i < args.size(); ++i) {
    if (i > 0) json += ",";
    if (auto* text = std::get_if<std::string>(&args[i])) {
      json += JsonQuoted(*text);
    } else if (auto* number = std::get_if<int>(&args[i])) {
      json += std::to_string(*number);
    } else {
      // The reference may lead to no object; null then holds its place, so later arguments keep
      // their positions: "a", no object and 3 give ["a",null,3].
      GameObject* object = std::get<Ref<GameObject>>(args[i]).Get();
      json += object ? JsonQuoted(object->Path()) : "null";
    }
  }
  return json + "]";
}

bool BrowserNativeSide::Call(const std::string& method, const std::vector<NativeArg>& args) {
  Log::Info("Native call: " + RecordingNativeSide::Describe(method, args));
  return page::NativeCall(method, ArgumentsJson(args));
}

}  // namespace engine::web
