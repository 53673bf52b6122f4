#pragma once

#include <string>
#include <vector>

#include "engine/platform/Platform.h"

namespace engine {

// The native side of a machine that has none (headless runs, tests): it takes every call,
// keeps it, and writes it to the log as "Native call: method("text", 3)".
class RecordingNativeSide : public NativeSide {
 public:
  struct Call {
    std::string method;
    std::vector<NativeArg> args;
  };

  bool Call(const std::string& method, const std::vector<NativeArg>& args) override;
  const std::vector<struct Call>& Calls() const { return calls; }

  // "method("text", 3, Canvas/Panel)"
  static std::string Describe(const std::string& method, const std::vector<NativeArg>& args);

 private:
  std::vector<struct Call> calls;
};

}  // namespace engine
