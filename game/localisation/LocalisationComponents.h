#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// The language manager and the language-aware panels, with the operations scenes and buttons
// call by name.
void RegisterLocalisationComponents(engine::ComponentRegistry& registry);

}  // namespace game
