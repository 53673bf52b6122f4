#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// The chapter browser's component classes with their named operations.
void RegisterChapterComponents(engine::ComponentRegistry& registry);

}  // namespace game
