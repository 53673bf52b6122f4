#pragma once

#include <string>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace game {

// The object a component's scene setting names by path, resolved from the component's own
// object ("./Child", "../Sibling", "Canvas/Panel"). No path is none without a word; a path that
// names nothing is a warning naming the component and the setting, so an author finds it.
inline engine::Ref<engine::GameObject> ObjectOfSetting(const engine::Component& self,
                                                       std::string_view setting,
                                                       const std::string& path) {
  if (path.empty()) return {};
  engine::GameObject* object = self.GetWorld().ResolvePath(self.GetGameObject(), path);
  if (object == nullptr) {
    engine::Log::Warning(self.Describe() + ": " + std::string(setting) + ": no object " + path);
    return {};
  }
  return object->GetRef();
}

// The same for a component of type T on that object; an object without one is a warning too.
template <class T>
engine::Ref<T> ComponentOfSetting(const engine::Component& self, std::string_view setting,
                                  const std::string& path, std::string_view typeName) {
  engine::GameObject* object = ObjectOfSetting(self, setting, path).Get();
  if (object == nullptr) return {};
  T* component = object->GetComponent<T>();
  if (component == nullptr) {
    engine::Log::Warning(self.Describe() + ": " + std::string(setting) + ": " + object->Path() +
                         " has no " + std::string(typeName));
    return {};
  }
  return component->template GetRef<T>();
}

}  // namespace game
