/*
 * Creates world objects from expanded entries. BuildObjects opens a batch and calls BuildOne for
 * each top, which makes the object, places it, adds and configures its components and then does
 * the same for its children. CheckComponentClasses walks the same tree without creating anything
 * and words its problems alike through UnknownClass.
 */
#include "engine/scene/SceneBuilder.h"

#include "engine/base/Fault.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Defaults of a <rect> are those of a fresh interface object; what the file gives replaces them.
void ApplyPlacement(Transform& t, const Placement& p) {
  // An entry without any placement element counts as plain and keeps the transform that the new
  // object came with.
  if (p.rect.value_or(false)) {
    t.MakeRect();
    t.SetAnchors(p.anchorMin.value_or(Vec2{0.5f, 0.5f}), p.anchorMax.value_or(Vec2{0.5f, 0.5f}));
    t.SetPivot(p.pivot.value_or(Vec2{0.5f, 0.5f}));
    t.SetSizeDelta(p.size.value_or(Vec2{100, 100}));
    Vec3 position = p.position.value_or(Vec3{});
    t.SetAnchoredPosition({position.x, position.y});
    // The anchored position takes only x and y. For "10 20 5" it gets (10, 20); then the local x
    // and y that result are read back and set again with z = 5.
    if (position.z != 0) {
      Vec3 local = t.LocalPosition();
      t.SetLocalPosition({local.x, local.y, position.z});
    }
    // Offsets are applied after size and position, so they come last when a file gives both.
    if (p.offsetMin) t.SetOffsetMin(*p.offsetMin);
    if (p.offsetMax) t.SetOffsetMax(*p.offsetMax);
  } else if (p.position) {
    t.SetLocalPosition(*p.position);
  }
  if (p.rotation) t.SetLocalRotation(*p.rotation);
  if (p.scale) t.SetLocalScale(*p.scale);
}

std::string UnknownClass(const Node& c) {
  return "unknown component class '" + c.Get("class") + "'";
}

GameObject* BuildOne(World& world, const ObjectEntry& entry, GameObject* parent,
                     SceneProblems& problems) {
  GameObject* object = world.CreateObject(entry.name, parent);
  object->SetTag(entry.tag);
  if (!entry.active) object->SetActive(false);
  ApplyPlacement(object->GetTransform(), entry.placement);
  for (const Node& settings : entry.components) {
    std::string klass = settings.Get("class");
    // Checked before AddComponent so that the problem can carry the source and line of the
    // component's element.
    if (!world.Registry().Find(klass)) {
      problems.push_back({LogLevel::Error, settings.source, settings.line, UnknownClass(settings)});
      continue;
    }
    Component* component = object->AddComponent(klass);
    if (!component) continue;
    // Whatever Configure throws is caught per component: the component stays on the object, and
    // the remaining components and children are still built.
    try {
      component->Configure(settings);
    } catch (...) {
      problems.push_back({LogLevel::Error, settings.source, settings.line,
                          "settings of " + klass + " on " + object->Path() + ": " +
                              DescribeException(std::current_exception())});
    }
  }
  for (const ObjectEntry& child : entry.children) BuildOne(world, child, object, problems);
  return object;
}

}  // namespace

std::vector<GameObject*> BuildObjects(World& world, const std::vector<ObjectEntry>& objects,
                                      GameObject* parent, SceneProblems& problems) {
  std::vector<GameObject*> tops;
  // The batch spans all tops, so components can be configured before any object of the group
  // wakes.
  world.BeginBatch();
  for (const ObjectEntry& entry : objects) tops.push_back(BuildOne(world, entry, parent, problems));
  world.EndBatch();
  return tops;
}

void CheckComponentClasses(const std::vector<ObjectEntry>& objects,
                           const ComponentRegistry& registry, SceneProblems& problems) {
  for (const ObjectEntry& entry : objects) {
    for (const Node& settings : entry.components)
      if (!registry.Find(settings.Get("class")))
        problems.push_back(
            {LogLevel::Error, settings.source, settings.line, UnknownClass(settings)});
    CheckComponentClasses(entry.children, registry, problems);
  }
}

}  // namespace engine
