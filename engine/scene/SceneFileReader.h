#pragma once

#include <string_view>

#include "engine/scene/SceneEntries.h"
#include "engine/scene/SceneProblem.h"

namespace engine {

enum class SceneFileKind { Scene, Prefab };

// Reads a scene file (root <scene>) or a prefab file (root <prefab>) as written in
// assets/README.md. Every problem is added to `problems` with its line; the reader skips what
// it cannot read and keeps the rest. Prefab includes stay includes: see PrefabExpander.
SceneFile ReadSceneFile(std::string_view source, std::string_view text, SceneFileKind kind,
                        SceneProblems& problems);

}  // namespace engine
