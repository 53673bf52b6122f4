/*
 * Declares the call that adds the sharing component to a registry.
 */
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterSharingComponents(engine::ComponentRegistry& registry);

}  // namespace game
