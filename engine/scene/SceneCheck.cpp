/*
 * Runs the reader, the expander and, if asked, the class check over one file, all adding to a
 * single problem list in that order.
 */
#include "engine/scene/SceneCheck.h"

#include "engine/scene/SceneBuilder.h"

namespace engine {

SceneProblems CheckSceneFile(const std::string& source, std::string_view text, SceneFileKind kind,
                             const PrefabTextLoader& loader, const ComponentRegistry* registry) {
  SceneProblems problems;
  SceneFile file = ReadSceneFile(source, text, kind, problems);
  PrefabExpander expander(loader, problems);
  std::vector<ObjectEntry> objects = expander.Expand(file);
  // Checked after expansion, so components from included prefabs and overrides are covered too.
  if (registry) CheckComponentClasses(objects, *registry, problems);
  return problems;
}

}  // namespace engine
