#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/SceneProblem.h"
#include "engine/scene/SceneSpec.h"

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
  std::vector<ObjectSpec> Expand(const SceneFile& file);
  // The same for items that a file of this name would hold: its path counts for the cycle guard.
  std::vector<ObjectSpec> Expand(const std::string& source, const std::vector<ObjectSpec>& items,
                                 const std::vector<OverrideSpec>& overrides);

 private:
  std::vector<ObjectSpec> ExpandItems(const std::vector<ObjectSpec>& items);
  void ExpandInto(const ObjectSpec& item, std::vector<ObjectSpec>& out);
  const SceneFile* Prefab(const std::string& path);
  void ApplyOverrides(std::vector<ObjectSpec>& objects, const std::vector<OverrideSpec>& overrides,
                      bool belowSingleTop);
  void Apply(ObjectSpec& target, const OverrideSpec& o);
  void Report(LogLevel level, const std::string& source, int line, std::string message);

  PrefabTextLoader loader;
  SceneProblems& problems;
  std::vector<std::string> open;  // files being expanded, outermost first
  std::map<std::string, std::optional<SceneFile>, std::less<>> prefabs;
};

}  // namespace engine
