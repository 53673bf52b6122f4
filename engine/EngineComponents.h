#pragma once

namespace engine {

class ComponentRegistry;

// Registers every component class of the engine (widgets, animators, sound players, ...) with
// its named operations. Hosts and tests call it once per world.
void RegisterEngineComponents(ComponentRegistry& registry);

}  // namespace engine
