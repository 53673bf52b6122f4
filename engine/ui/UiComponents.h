#pragma once

namespace engine {

class ComponentRegistry;

// Registers the interface widgets, particles, sound players and sprite-mesh parts under their
// class names, with the operations scene bindings and animation events may call.
void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace engine
