#pragma once

#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace engine {

// Something wrong in a scene or prefab file, for the log and for the story checker: which
// file (its resource path), which line (0: the whole file) and what.
struct SceneProblem {
  LogLevel level = LogLevel::Error;
  std::string source;
  int line = 0;
  std::string message;

  // "Scenes/MainMenu:12: unknown component class 'Buton'"
  std::string Text() const;
  bool operator==(const SceneProblem&) const = default;
};

using SceneProblems = std::vector<SceneProblem>;

// Writes each problem to the log at its level.
void LogSceneProblems(const SceneProblems& problems);

}  // namespace engine
