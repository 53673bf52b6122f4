#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Registers every component class of the game, with its named operations, so that scene files,
// button bindings, animation events and native callbacks can reach them by name.
void RegisterGameComponents(engine::ComponentRegistry& registry);

}  // namespace game
