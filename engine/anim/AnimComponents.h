#pragma once

namespace engine {

class ComponentRegistry;

// Registers the animation components (Animator) with their named operations.
void RegisterAnimComponents(ComponentRegistry& registry);

}  // namespace engine
