#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Menus and the menu switcher, with the operations scene buttons and animation events call.
void RegisterShellComponents(engine::ComponentRegistry& registry);

}  // namespace game
