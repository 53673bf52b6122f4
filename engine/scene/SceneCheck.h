#pragma once

#include <string>
#include <string_view>

#include "engine/scene/PrefabExpander.h"
#include "engine/scene/SceneFileReader.h"

namespace engine {

class ComponentRegistry;

// Reads a scene or prefab file as the game would build it, without a world, and returns every
// problem: the file's own, those of the prefabs it includes (through loader) and, given a
// registry, unknown component classes. For tools such as the story checker.
SceneProblems CheckSceneFile(const std::string& source, std::string_view text, SceneFileKind kind,
                             const PrefabTextLoader& loader, const ComponentRegistry* registry);

}  // namespace engine
