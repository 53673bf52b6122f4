#pragma once

#include <string>
#include <vector>

#include "engine/host/RecordingNativeSide.h"

namespace testing_support {

// The calls a recording native side received, from the one at index `from` on, each as
// `method("text", 5, Canvas/Panel)`.
inline std::vector<std::string> DescribeCalls(const engine::RecordingNativeSide& side,
                                              size_t from = 0) {
  std::vector<std::string> out;
  const auto& calls = side.Calls();
  for (size_t i = from; i < calls.size(); ++i)
    out.push_back(engine::RecordingNativeSide::Describe(calls[i].method, calls[i].args));
  return out;
}

}  // namespace testing_support
