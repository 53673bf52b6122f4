#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// The service client and the input gate with their named operations (the native side's
// callbacks among them).
void RegisterServiceClientComponents(engine::ComponentRegistry& registry);

}  // namespace game
