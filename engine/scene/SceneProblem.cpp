/*
 * Formats a problem as one line of text, without a line number unless it is above 0, and logs
 * lists in order.
 */
#include "engine/scene/SceneProblem.h"

namespace engine {

std::string SceneProblem::Text() const {
  std::string text = source;
  if (line > 0) text += ":" + std::to_string(line);
  return text + ": " + message;
}

void LogSceneProblems(const SceneProblems& problems) {
  for (const SceneProblem& p : problems) Log::Write(p.level, p.Text());
}

}  // namespace engine
