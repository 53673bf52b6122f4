/*
 * Turns a resource path into a shared, parsed controller, reading the file only when no cached
 * copy matches it. Load resolves the path first, then compares a stamp of the file with the one
 * stored beside the cached controller, so an edited file is picked up by the next Load. One mutex
 * guards both the cache and the parse counter.
 */
#include "engine/anim/ControllerLibrary.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/anim/ControllerParser.h"
#include "engine/base/Log.h"
#include "engine/storage/Resources.h"

namespace engine {

namespace {

const std::vector<std::string> controllerExtensions = {".xml"};

// Changes when the file is rewritten: its time of last writing mixed with its size.
unsigned long long FileStamp(const std::filesystem::path& file) {
  std::error_code ec;
  auto written = std::filesystem::last_write_time(file, ec);
  // A failed time query counts as 0; ec must be tested here, before the size query overwrites it.
  auto time = ec ? 0ull : static_cast<unsigned long long>(written.time_since_epoch().count());
  auto size = std::filesystem::file_size(file, ec);
  return time * 31 + (ec ? 0ull : static_cast<unsigned long long>(size));
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return content;
}

}  // namespace

ControllerLibrary& ControllerLibrary::Of(const Resources& resources) {
  return resources.AreaCache<ControllerLibrary>();
}

int ControllerLibrary::ParseCount() const {
  std::lock_guard lock(mutex);
  return parses;
}

std::shared_ptr<const AnimatorController> ControllerLibrary::Load(const Resources& resources,
                                                                  std::string_view path) {
  std::optional<std::filesystem::path> file = resources.Find(path, controllerExtensions);
  if (!file) {
    Log::Error("Animator controller " + std::string(path) + " not found");
    return nullptr;
  }
  std::string key = file->string();
  // Taken before the file is read: if it is rewritten in between, the entry holds the older stamp
  // and the next Load parses again.
  unsigned long long stamp = FileStamp(*file);
  std::lock_guard lock(mutex);
  auto found = entries.find(key);
  if (found != entries.end() && found->second.stamp == stamp) return found->second.controller;

  std::optional<std::string> text = ReadWholeFile(*file);
  if (!text) {
    Log::Error("Animator controller " + std::string(path) + " cannot be read");
    return nullptr;
  }
  ControllerParse parsed = ParseAnimatorController(*text, path);
  ++parses;
  for (const std::string& e : parsed.errors) Log::Error(e);
  // A document that gives no controller is not stored, so the next Load tries it again and logs
  // its errors again.
  if (parsed.controller) entries[key] = {stamp, parsed.controller};
  return parsed.controller;
}

}  // namespace engine
