#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// The tools for story authors that run inside the game: the live reload of --watch.
void RegisterAuthoringComponents(engine::ComponentRegistry& registry);

}  // namespace game
