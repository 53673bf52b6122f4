#pragma once

#include <string_view>

#include "engine/base/Arg.h"
#include "engine/core/GameObject.h"

namespace game {

// The first component of the object that has the named operation, or null. Classes of later
// subsystems are reached this way, by the operations their scenes are bound to.
inline engine::Component* ComponentWithOperation(const engine::GameObject* object,
                                                 std::string_view operation) {
  if (object == nullptr) return nullptr;
  for (const auto& component : object->AllComponents())
    if (component->HasOperation(operation)) return component.get();
  return nullptr;
}

// Calls the named operation on the first component of the object that has it; false when none
// has it.
inline bool CallIfPresent(const engine::GameObject* object, std::string_view operation,
                          const engine::Arg& arg = {}) {
  engine::Component* component = ComponentWithOperation(object, operation);
  return component != nullptr && component->CallOperation(operation, arg);
}

}  // namespace game
