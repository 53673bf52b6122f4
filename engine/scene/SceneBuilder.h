#pragma once

#include <vector>

#include "engine/scene/SceneEntries.h"
#include "engine/scene/SceneProblem.h"

namespace engine {

class ComponentRegistry;
class GameObject;
class World;

// Creates expanded objects (no includes left) in the world under parent (nullptr: at the
// top), in one batch: every component gets its <component> element through Configure, and
// only then does anything wake. An unknown component class, or settings that Configure
// throws on, is a problem; the rest is built. Returns the created tops.
std::vector<GameObject*> BuildObjects(World& world, const std::vector<ObjectEntry>& objects,
                                      GameObject* parent, SceneProblems& problems);

// The unknown-class check of BuildObjects without a world, for tools.
void CheckComponentClasses(const std::vector<ObjectEntry>& objects,
                           const ComponentRegistry& registry, SceneProblems& problems);

}  // namespace engine
