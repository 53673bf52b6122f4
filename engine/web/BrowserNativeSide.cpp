#include "engine/web/BrowserNativeSide.h"

#include <cstdio>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/host/RecordingNativeSide.h"
#include "engine/web/BrowserPage.h"

namespace engine::web {
namespace {

std::string JsonString(const std::string& text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      default:
        if (c < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
          out += escaped;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

}  // namespace

std::string BrowserNativeSide::ArgumentsJson(const std::vector<NativeArg>& args) {
  std::string json = "[";
  for (size_t i = 0; i < args.size(); ++i) {
    if (i > 0) json += ",";
    if (auto* text = std::get_if<std::string>(&args[i])) {
      json += JsonString(*text);
    } else if (auto* number = std::get_if<int>(&args[i])) {
      json += std::to_string(*number);
    } else {
      GameObject* object = std::get<Ref<GameObject>>(args[i]).Get();
      json += object ? JsonString(object->Path()) : "null";
    }
  }
  return json + "]";
}

bool BrowserNativeSide::Call(const std::string& method, const std::vector<NativeArg>& args) {
  Log::Info("Native call: " + RecordingNativeSide::Describe(method, args));
  return page::NativeCall(method, ArgumentsJson(args));
}

}  // namespace engine::web
