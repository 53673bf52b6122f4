#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Arg.h"
#include "engine/base/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Component;
class World;

// A named object of the scene tree. Made only by the world (World::CreateObject,
// World::Instantiate, scene loads); reached through Ref<GameObject> across frames.
class GameObject : public std::enable_shared_from_this<GameObject> {
 public:
  GameObject(World& world, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  World& GetWorld() const { return world; }
  Ref<GameObject> GetRef() { return Ref<GameObject>(shared_from_this()); }

  const std::string& Name() const { return name; }
  void SetName(std::string n) { name = std::move(n); }
  const std::string& Tag() const { return tag; }
  void SetTag(std::string t) { tag = std::move(t); }
  bool CompareTag(std::string_view t) const { return tag == t; }

  bool ActiveSelf() const { return activeSelf; }
  bool ActiveInHierarchy() const;
  // Shows or hides the object; components below are enabled or disabled, and their routines
  // and delayed calls end when it is hidden.
  void SetActive(bool active);

  Transform& GetTransform() { return transform; }
  const Transform& GetTransform() const { return transform; }

  // Tree.
  GameObject* Parent() const { return parent; }
  GameObject* Root();
  // Moves the object under newParent (nullptr: to the top). With worldPositionStays the
  // object keeps its world position, rotation and scale; otherwise its local values.
  void SetParent(GameObject* newParent, bool worldPositionStays = true);
  size_t ChildCount() const { return children.size(); }
  GameObject* Child(size_t index) const;
  std::vector<GameObject*> Children() const;
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  bool IsChildOf(const GameObject& ancestor) const;
  // A descendant by relative path ("Panel/Text"), hidden ones included; nullptr if none.
  GameObject* Find(std::string_view relativePath) const;
  // Path from the top of the tree: "Canvas/Panel/Talk".
  std::string Path() const;

  // Components.
  template <class T>
  T* AddComponent();
  // By registered class name; nullptr (with an error log line) when no class has that name.
  Component* AddComponent(std::string_view className);
  Component* AddComponent(std::shared_ptr<Component> component);
  template <class T>
  T* GetComponent() const;
  Component* GetComponent(std::string_view className) const;
  template <class T>
  std::vector<T*> GetComponents() const;
  const std::vector<std::shared_ptr<Component>>& AllComponents() const { return components; }
  template <class T>
  T* GetComponentInChildren(bool includeHidden = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeHidden = false) const;
  template <class T>
  T* GetComponentInParent() const;

  // A named message: runs the operation of that name on every component of this object that
  // has one. Returns how many ran; none gives an error log line.
  int SendMessage(std::string_view operation, const Arg& arg = {});

  // Destruction is requested now and done at the end of the frame.
  bool IsDestroyRequested() const { return destroyRequested; }

 private:
  friend class World;
  friend class Component;

  void Attach(std::shared_ptr<Component> c);
  void ActivationChanged(bool wasActive);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeHidden, bool firstOnly) const;

  World& world;
  std::string name;
  std::string tag = "Untagged";
  bool activeSelf = true;
  bool destroyRequested = false;
  bool persistent = false;
  GameObject* parent = nullptr;
  std::vector<std::shared_ptr<GameObject>> children;
  std::vector<std::shared_ptr<Component>> components;
  Transform transform{*this};
};

}  // namespace engine

#include "engine/core/Component.h"

namespace engine {

template <class T>
T* GameObject::AddComponent() {
  return static_cast<T*>(AddComponent(std::make_shared<T>()));
}

template <class T>
T* GameObject::GetComponent() const {
  for (auto& c : components)
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (auto& c : components)
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed) out.push_back(t);
  return out;
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeHidden, bool firstOnly) const {
  if (!includeHidden && !ActiveInHierarchy()) return;
  for (auto& c : components) {
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed) {
      out.push_back(t);
      if (firstOnly) return;
    }
  }
  for (auto& child : children) {
    child->CollectInChildren(out, includeHidden, firstOnly);
    if (firstOnly && !out.empty()) return;
  }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeHidden) const {
  std::vector<T*> out;
  CollectInChildren(out, includeHidden, true);
  return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeHidden) const {
  std::vector<T*> out;
  CollectInChildren(out, includeHidden, false);
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* o = this; o; o = o->parent)
    if (T* t = o->GetComponent<T>()) return t;
  return nullptr;
}

}  // namespace engine
