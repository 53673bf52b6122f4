/*
 * Hands out process-wide numbers, counted from 0, that index every world's parts.
 */
#include "engine/core/WorldState.h"

#include <atomic>

namespace engine {

std::size_t WorldState::NextId() {
  static std::atomic<std::size_t> next{0};
  return next++;
}

}  // namespace engine
