/*
 * Parses a list of parts and scenes, then answers from it and from the set of arrived parts what a
 * scene still lacks.
 */
#include "engine/host/ResourceParts.h"

#include <fstream>
#include <sstream>

namespace engine {

ResourceParts ResourceParts::Read(std::istream& in) {
  ResourceParts parts;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string part, scene;
    // A line with one word is skipped too, and words after the second are ignored.
    if (!(words >> part) || part[0] == '#' || !(words >> scene)) continue;
    parts.Add(part, scene);
  }
  return parts;
}

ResourceParts ResourceParts::ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) return {};
  return Read(in);
}

std::string ResourceParts::Awaited(const std::string& scene) const {
  auto found = partOfScene.find(scene);
  if (found == partOfScene.end() || arrived.count(found->second) > 0) return {};
  return found->second;
}

}  // namespace engine
