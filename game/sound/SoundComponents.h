#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// The sound manager with its named operations.
void RegisterSoundComponents(engine::ComponentRegistry& registry);

}  // namespace game
