#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace game {

// Every component of type T on the world's objects, hidden ones included, in tree order.
// Objects already on their way out (destroyed this frame) are left out.
template <class T>
std::vector<T*> FindAllComponents(const engine::World& world) {
  std::vector<T*> out;
  for (engine::GameObject* root : world.Roots()) {
    for (T* found : root->GetComponentsInChildren<T>(true)) {
      bool leaving = false;
      for (const engine::GameObject* o = &found->GetGameObject(); o && !leaving; o = o->Parent())
        leaving = o->IsDestroyRequested();
      if (!leaving) out.push_back(found);
    }
  }
  return out;
}

}  // namespace game
