#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Menus and the menu switcher, the hub, the pop-up, the back key and the options screen, with
// the operations scene buttons and animation events call.
void RegisterShellComponents(engine::ComponentRegistry& registry);

}  // namespace game
