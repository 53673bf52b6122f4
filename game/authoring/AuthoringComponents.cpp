/*
 * Enters StoryWatch in the registry under its own name, so scenes can name it.
 */
#include "game/authoring/AuthoringComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/authoring/StoryWatch.h"

namespace game {

void RegisterAuthoringComponents(engine::ComponentRegistry& registry) {
  registry.Register<StoryWatch>("StoryWatch");
}

}  // namespace game
