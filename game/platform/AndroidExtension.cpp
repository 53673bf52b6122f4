#include "game/platform/AndroidExtension.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"

namespace game {
namespace {

// Off the phone, or on a device without the method, the call simply did not happen; that is
// an expected situation, so nothing is logged.
bool Guard(engine::Platform& activity, const std::string& methodName,
           std::vector<engine::NativeArg> args) {
  try {
    activity.CallNative(methodName, args);
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace

bool AndroidExtension::CallMethod(engine::Platform& activity, const std::string& methodName) {
  return Guard(activity, methodName, {});
}

bool AndroidExtension::CallMethod(engine::Platform& activity, const std::string& methodName,
                                  const std::string& value) {
  return Guard(activity, methodName, {value});
}

bool AndroidExtension::CallMethod(engine::Platform& activity, const std::string& methodName,
                                  int value) {
  return Guard(activity, methodName, {value});
}

bool AndroidExtension::CallMethod(engine::Platform& activity, const std::string& methodName,
                                  engine::GameObject& value) {
  return Guard(activity, methodName, {value.GetRef()});
}

}  // namespace game
