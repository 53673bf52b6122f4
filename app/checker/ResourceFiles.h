#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <string>

namespace engine {
class Resources;
}

namespace game::checker {

// A text resource as the game would read it, and the file it came from.
struct ResourceFile {
  std::filesystem::path file;
  std::string text;
};

std::optional<ResourceFile> ReadResourceFile(const engine::Resources& resources,
                                             const std::string& resource);

// Names of the entries of a resource folder in any of the laid-over folders it is looked up in:
// files by their name without extension, or folders.
std::set<std::string> ListResourceFolder(const engine::Resources& resources,
                                         const std::string& folder, bool folders);

}  // namespace game::checker
