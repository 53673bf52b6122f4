/*
 * Both functions walk the one list Places builds, so the search and the message about a failed
 * search name the same folders in the same order.
 */
#include "app/BuiltinResources.h"

#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> Places() {
#ifdef AMOURETTE_BUILTIN_RESOURCES
  // A build whose resources have a fixed place (the browser's page lays them out there).
  return {AMOURETTE_BUILTIN_RESOURCES};
#else
  std::error_code ec;
  // A failure here leaves the list empty: FindBuiltinResources then gives nullopt and
  // BuiltinResourcePlaces its fallback text.
  const fs::path binary = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  const fs::path folder = binary.parent_path();
  return {(folder / AMOURETTE_INSTALLED_RESOURCES).lexically_normal(),
          (folder / AMOURETTE_BUILT_RESOURCES).lexically_normal()};
#endif
}

}  // namespace

std::optional<fs::path> FindBuiltinResources() {
  for (const fs::path& place : Places()) {
    std::error_code ec;
    // With an error_code, a place that cannot be examined counts as no folder instead of throwing.
    if (fs::is_directory(place, ec)) return place;
  }
  return std::nullopt;
}

std::string BuiltinResourcePlaces() {
  std::string places;
  for (const fs::path& place : Places()) places += (places.empty() ? "" : ", ") + place.string();
  return places.empty() ? "(the binary's own place is unknown)" : places;
}
