#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// The stage manager of the story scenes.
void RegisterStageComponents(engine::ComponentRegistry& registry);

}  // namespace game
