#pragma once

#include <string>

namespace engine {
class GameObject;
class Platform;
}  // namespace engine

namespace game {

// Guarded calls into the phone's native side: each returns whether the call went through and
// never lets a failure out, so a caller can fire and forget (analytics, optional videos).
// The platform stands for the current activity the native side is reached through.
class AndroidExtension {
 public:
  AndroidExtension() = delete;

  static bool CallMethod(engine::Platform& activity, const std::string& methodName);
  static bool CallMethod(engine::Platform& activity, const std::string& methodName,
                         const std::string& value);
  static bool CallMethod(engine::Platform& activity, const std::string& methodName, int value);
  static bool CallMethod(engine::Platform& activity, const std::string& methodName,
                         engine::GameObject& value);
};

}  // namespace game
