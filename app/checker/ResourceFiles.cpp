/*
 * Reads text resources and lists resource folders through the lookup of engine::Resources, so that
 * callers work with resource names instead of paths. A resource that is not found and one that
 * cannot be read both come back as nullopt.
 */
#include "app/checker/ResourceFiles.h"

#include <fstream>
#include <iterator>

#include "engine/storage/Resources.h"

namespace game::checker {

namespace fs = std::filesystem;

std::optional<ResourceFile> ReadResourceFile(const engine::Resources& resources,
                                             const std::string& resource) {
  // The file the game would read.
  const std::optional<fs::path> file = resources.FindText(resource);
  if (!file) return std::nullopt;
  std::ifstream in(*file, std::ios::binary);
  if (!in) return std::nullopt;
  ResourceFile read{*file, std::string(std::istreambuf_iterator<char>(in), {})};
  if (in.bad()) return std::nullopt;
  return read;
}

std::set<std::string> ListResourceFolder(const engine::Resources& resources,
                                         const std::string& folder, bool folders) {
  // A name present in several of the laid-over folders is listed once.
  std::set<std::string> names;
  for (const fs::path& top : resources.FoldersFor(folder)) {
    // With an error code, a folder that cannot be opened gives an empty iteration instead of an
    // exception.
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(top / folder, error)) {
      if (folders ? entry.is_directory(error) : entry.is_regular_file(error)) {
        names.insert((folders ? entry.path().filename() : entry.path().stem()).string());
      }
    }
  }
  return names;
}

}  // namespace game::checker
