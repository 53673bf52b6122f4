#include "game/GameComponents.h"

#include "engine/core/ComponentRegistry.h"

namespace game {

void RegisterGameComponents(engine::ComponentRegistry& registry) {
  // Each subsystem adds its classes here as it is built.
  (void)registry;
}

}  // namespace game
