#pragma once

#include <functional>
#include <string>

namespace game {

// True only in the iPhone build of the game; every platform built here is another.
bool RunningOnIPhonePlayer();

// A function of the iPhone build's native code that takes one text, found by its name the
// first time it is called and kept from then on.
class NativeEntryPoint {
 public:
  using Function = void (*)(const char*);
  // Finds a function by name; null when there is none.
  using Lookup = std::function<void*(const char*)>;

  explicit NativeEntryPoint(const char* name) : name(name) {}

  const char* Name() const { return name; }
  bool Resolved() const { return function != nullptr; }
  // Calls it, looking it up first if need be; NativeCallUnavailable when it cannot be found
  // (asked again at the next call).
  void Call(const std::string& text, const Lookup& lookup = SystemLookup);

  // The running program's own exported functions; none off the iPhone build.
  static void* SystemLookup(const char* name);

 private:
  const char* name;
  Function function = nullptr;
};

// The three message bindings of the iPhone build: each hands one text to its entry point of
// the native code when running on the iPhone player, and does nothing anywhere else. The
// game's own code does not call them; the service client's native part does.
class TarqestoCMSBinding {
 public:
  static void sendMessage(const std::string& appSignature);
  static NativeEntryPoint& EntryPoint();
};

class TarqestoFlurryBinding {
 public:
  static void sendMessage(const std::string& appSignature);
  static NativeEntryPoint& EntryPoint();
};

class TarqestoOtherMessagesBinding {
 public:
  static void sendMessage(const std::string& appSignature);
  static NativeEntryPoint& EntryPoint();
};

}  // namespace game
