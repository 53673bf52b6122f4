#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// The text box and its shadow copy, with the operations buttons and animation events call.
void RegisterTextBoxComponents(engine::ComponentRegistry& registry);

}  // namespace game
