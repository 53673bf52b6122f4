#pragma once

#include <filesystem>
#include <istream>
#include <map>
#include <set>
#include <string>

namespace engine {

// Which scenes wait for a part of the resources that is still on its way: the browser's page
// downloads the later chapters while the first one is played, and a scene whose files are in
// a part that has not arrived must not be built half. The list is written by the page's
// packer, one scene a line: "PART SCENE". A scene the list does not name needs no part.
class ResourceParts {
 public:
  // Reads the list; lines that are empty or start with '#' are skipped.
  static ResourceParts Read(std::istream& in);
  // The list in that file; none (every scene ready) when there is no such file.
  static ResourceParts ReadFile(const std::filesystem::path& file);

  void Add(const std::string& part, const std::string& scene) { partOfScene[scene] = part; }
  void PartArrived(const std::string& part) { arrived.insert(part); }

  // The part the scene still waits for; empty when it can be built now.
  std::string Awaited(const std::string& scene) const;
  bool Ready(const std::string& scene) const { return Awaited(scene).empty(); }
  size_t SceneCount() const { return partOfScene.size(); }

 private:
  std::map<std::string, std::string> partOfScene;
  std::set<std::string> arrived;
};

}  // namespace engine
