#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// The actor rig, with the operations the stage, animation events and the test scene's buttons
// call by name.
void RegisterRigComponents(engine::ComponentRegistry& registry);

}  // namespace game
