#pragma once

#include "engine/storage/Resources.h"

#include <map>
#include <mutex>
#include <string>

namespace engine {

// What Resources has loaded, by resource path, so that each resource is read once and shared.
struct Resources::Cache {
  std::mutex mutex;

  void Clear() {
    std::lock_guard lock(mutex);
  }
};

}  // namespace engine
