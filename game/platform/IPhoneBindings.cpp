/*
 * Hands text messages to native functions that are found by symbol name at run time, so the
 * program links without them. A binding's sendMessage passes its own static entry point to Send,
 * which checks the platform before Call resolves the function and runs it. Because the entry point
 * is a function-local static, the resolved pointer is shared by later calls of that binding.
 */
#include "game/platform/IPhoneBindings.h"

#include "engine/platform/Platform.h"

#if defined(__APPLE__)
#include <TargetConditionals.h>
#include <dlfcn.h>
#endif

namespace game {

bool RunningOnIPhonePlayer() {
#if defined(__APPLE__) && TARGET_OS_IPHONE
  return true;
#else
  return false;
#endif
}

void NativeEntryPoint::Call(const std::string& text, const Lookup& lookup) {
  if (function == nullptr) function = reinterpret_cast<Function>(lookup(name));
  if (function == nullptr) throw engine::NativeCallUnavailable(name);
  // The pointer is borrowed from text, which the caller owns; native code that needs the message
  // after returning must copy it.
  function(text.c_str());
}

void* NativeEntryPoint::SystemLookup(const char* name) {
#if defined(__APPLE__)
  return dlsym(RTLD_DEFAULT, name);
#else
  (void)name;
  return nullptr;
#endif
}

namespace {

// Off the iPhone player a binding does nothing, and never looks its entry point up.
void Send(NativeEntryPoint& entry, const std::string& text) {
  if (RunningOnIPhonePlayer()) entry.Call(text);
}

}  // namespace

NativeEntryPoint& TarqestoCMSBinding::EntryPoint() {
  static NativeEntryPoint entry("_sendMessage");
  return entry;
}
void TarqestoCMSBinding::sendMessage(const std::string& appSignature) {
  Send(EntryPoint(), appSignature);
}

NativeEntryPoint& TarqestoFlurryBinding::EntryPoint() {
  static NativeEntryPoint entry("_sendMessageFlurry");
  return entry;
}
void TarqestoFlurryBinding::sendMessage(const std::string& appSignature) {
  Send(EntryPoint(), appSignature);
}

NativeEntryPoint& TarqestoOtherMessagesBinding::EntryPoint() {
  static NativeEntryPoint entry("_sendMessageOther");
  return entry;
}
void TarqestoOtherMessagesBinding::sendMessage(const std::string& appSignature) {
  Send(EntryPoint(), appSignature);
}

}  // namespace game
