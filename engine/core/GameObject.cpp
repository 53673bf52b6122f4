/*
 * Carries out the scene tree: each object has a raw pointer to its parent, while the parent's
 * children list, or the world's roots for a top object, holds it by shared pointer. Changes of
 * activity or parent compare ActiveInHierarchy before and after, and tell the world of an
 * activation only when the result differs. Components, made by class name or handed in, go through
 * Attach, and SendMessage then calls their operations by name.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(World& w, std::string n) : world(w), name(std::move(n)) {}

GameObject::~GameObject() = default;

bool GameObject::ActiveInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent)
    if (!o->activeSelf) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf == active) return;
  // Read before the flag changes, since ActivationChanged compares the two. Under a hidden parent
  // both are false, so the world is not told of an activation.
  bool was = ActiveInHierarchy();
  activeSelf = active;
  ActivationChanged(was);
  world.MarkChanged();
}

void GameObject::ActivationChanged(bool wasActive) {
  bool now = ActiveInHierarchy();
  if (wasActive == now) return;
  if (now)
    world.ObjectActivated(*this);
  else
    world.ObjectDeactivated(*this);
}

GameObject* GameObject::Root() {
  GameObject* o = this;
  while (o->parent) o = o->parent;
  return o;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
  if (newParent == parent) {
    if (newParent) SetAsLastSibling();
    return;
  }
  // A loop in the tree would keep the walks up through parent, such as Root and Path, from ending.
  if (newParent && (newParent == this || newParent->IsChildOf(*this))) {
    Log::Error("SetParent: " + Path() + " cannot go under its own descendant " + newParent->Path());
    return;
  }
  // World values depend on the parent chain, so they are taken before the object is moved.
  Vec3 worldPos = transform.Position();
  float worldRot = transform.Rotation();
  Vec3 worldScale = transform.LossyScale();
  bool wasActive = ActiveInHierarchy();

  // Holds the object while it is in neither list; erasing it from the old one could otherwise free
  // it.
  std::shared_ptr<GameObject> self = shared_from_this();
  if (parent) {
    std::erase(parent->children, self);
  } else {
    world.RemoveRoot(*this);
  }
  parent = newParent;
  if (newParent) {
    newParent->children.push_back(self);
    persistent = false;
  } else {
    world.roots.push_back(self);
  }

  if (worldPositionStays) {
    transform.SetPosition(worldPos);
    transform.SetRotation(worldRot);
    Vec3 ps = newParent ? newParent->transform.LossyScale() : Vec3{1, 1, 1};
    // Local scale is world scale over the parent's: 2 under a parent of 4 gives 0.5. An axis where
    // the parent's scale is 0 keeps the world value.
    auto safeDiv = [](float a, float b) { return b == 0 ? a : a / b; };
    transform.SetLocalScale(
        {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)});
  }
  ActivationChanged(wasActive);
  world.MarkChanged();
}

GameObject* GameObject::Child(size_t index) const {
  return index < children.size() ? children[index].get() : nullptr;
}

std::vector<GameObject*> GameObject::Children() const {
  std::vector<GameObject*> out;
  out.reserve(children.size());
  for (auto& c : children) out.push_back(c.get());
  return out;
}

int GameObject::SiblingIndex() const {
  const auto& list = parent ? parent->children : world.roots;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return -1;
}

void GameObject::SetSiblingIndex(int index) {
  auto& list = parent ? parent->children : world.roots;
  int from = SiblingIndex();
  if (from < 0) return;
  // Out-of-range positions go to the nearest end. With four siblings, 9 becomes 3; a move from 1
  // then erases first and inserts at 3, the end of the remaining three.
  int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  if (from == to) return;
  auto self = list[from];
  list.erase(list.begin() + from);
  list.insert(list.begin() + to, self);
  world.MarkChanged();
}

void GameObject::SetAsLastSibling() {
  const auto& list = parent ? parent->children : world.roots;
  SetSiblingIndex(static_cast<int>(list.size()) - 1);
}

bool GameObject::IsChildOf(const GameObject& ancestor) const {
  for (const GameObject* o = parent; o; o = o->parent)
    if (o == &ancestor) return true;
  return false;
}

GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* current = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view segment = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Leading, doubled or trailing slashes are skipped, so "Panel//Text" finds the same object as
    // "Panel/Text".
    if (segment.empty()) continue;
    const GameObject* next = nullptr;
    // Only the first child of that name not due for destruction is followed; a later namesake is
    // not tried when the rest of the path fails.
    for (auto& c : current->children)
      if (c->name == segment && !c->destroyRequested) {
        next = c.get();
        break;
      }
    if (!next) return nullptr;
    current = next;
  }
  return current == this ? nullptr : const_cast<GameObject*>(current);
}

std::string GameObject::Path() const {
  if (!parent) return name;
  return parent->Path() + "/" + name;
}

Component* GameObject::AddComponent(std::string_view className) {
  const ComponentClass* klass = world.Registry().Find(className);
  if (!klass || !klass->create) {
    Log::Error("AddComponent: no component class named " + std::string(className) + " (on " +
               Path() + ")");
    return nullptr;
  }
  std::shared_ptr<Component> c = klass->create();
  c->klass = klass;
  Component* raw = c.get();
  Attach(std::move(c));
  return raw;
}

Component* GameObject::AddComponent(std::shared_ptr<Component> c) {
  if (!c->klass) {
    const Component& ref = *c;
    // typeid of a reference gives the object's actual class, not Component; klass stays null if
    // that class is not registered.
    c->klass = world.Registry().Find(std::type_index(typeid(ref)));
  }
  Component* raw = c.get();
  Attach(std::move(c));
  return raw;
}

void GameObject::Attach(std::shared_ptr<Component> c) {
  c->owner = this;
  components.push_back(c);
  world.ComponentAdded(*c);
}

Component* GameObject::GetComponent(std::string_view className) const {
  for (auto& c : components) {
    if (c->destroyed) continue;
    for (const ComponentClass* k = c->klass; k; k = k->base)
      if (k->name == className) return c.get();
  }
  return nullptr;
}

int GameObject::SendMessage(std::string_view operation, const Arg& arg) {
  World::Scope entered(world);
  int receivers = 0;
  // Copy: an operation may add or remove components of this object.
  auto list = components;
  for (auto& c : list) {
    // Checked at each turn, because an earlier receiver may have destroyed a component that is
    // still in the copy.
    if (c->destroyed || !c->HasOperation(operation)) continue;
    ++receivers;
    c->CallOperation(operation, arg);
  }
  if (receivers == 0)
    Log::Error("SendMessage " + std::string(operation) + " has no receiver on " + Path());
  return receivers;
}

}  // namespace engine
