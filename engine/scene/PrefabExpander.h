#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/SceneEntries.h"
#include "engine/scene/SceneProblem.h"

namespace engine {

// Reads the text of a prefab file by its resource path ("Prefabs/StoryStage"); nullopt when
// there is none.
using PrefabTextLoader = std::function<std::optional<std::string>(const std::string& path)>;

// Replaces prefab includes by the prefab's objects: nested prefabs are expanded, overrides
// applied, tops renamed. A prefab that includes itself (directly or through others) is
// reported and left out; so is a missing one. Each prefab file is read once per expander.
class PrefabExpander {
 public:
  PrefabExpander(PrefabTextLoader loader, SceneProblems& problems);

  // The file's objects with every include expanded, then the overrides written at the file's
  // top applied (their paths start with the name of a top object).
  std::vector<ObjectEntry> Expand(const SceneFile& file);
  // The same for items that a file of this name would hold: its path counts for the cycle guard.
  std::vector<ObjectEntry> Expand(const std::string& source, const std::vector<ObjectEntry>& items,
                                  const std::vector<OverrideEntry>& overrides);

 private:
  std::vector<ObjectEntry> ExpandItems(const std::vector<ObjectEntry>& items);
  void ExpandInto(const ObjectEntry& item, std::vector<ObjectEntry>& out);
  const SceneFile* Prefab(const std::string& path);
  void ApplyOverrides(std::vector<ObjectEntry>& objects,
                      const std::vector<OverrideEntry>& overrides, bool belowSingleTop);
  void Apply(ObjectEntry& target, const OverrideEntry& o);
  void Report(LogLevel level, const std::string& source, int line, std::string message);

  PrefabTextLoader loader;
  SceneProblems& problems;
  std::vector<std::string> open;  // files being expanded, outermost first
  std::map<std::string, std::optional<SceneFile>, std::less<>> prefabs;
};

}  // namespace engine
