#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/anim/AnimatorController.h"

namespace engine {

class Resources;

// Loads animator controller assets and keeps each parsed one, so that every Animator playing
// the same file shares one copy. An entry is keyed by the file the resource path resolves to
// and is read again when that file changes, so folders laid over the built-in one work too.
class ControllerLibrary {
 public:
  // The library of one set of resources; Animators use their world's.
  static ControllerLibrary& Of(const Resources& resources);

  // The controller at a resource path ("Animators/PanelScale"); empty, with an error log line,
  // when there is none. Problems in the file are error log lines with the path and line; the
  // parts that could be read are still returned.
  std::shared_ptr<const AnimatorController> Load(const Resources& resources, std::string_view path);

  // How many times a file has been parsed (for tests of the sharing).
  int ParseCount() const;

 private:
  struct Entry {
    unsigned long long stamp = 0;
    std::shared_ptr<const AnimatorController> controller;
  };
  mutable std::mutex mutex;
  std::map<std::string, Entry, std::less<>> entries;
  int parses = 0;
};

}  // namespace engine
