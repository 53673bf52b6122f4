/*
 * Declares the registration of the test panel's component by name.
 */
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterTestPanelComponents(engine::ComponentRegistry& registry);

}  // namespace game
