/*
 * Builds a ready engine world for tests from the fixture folder. Constructing the struct registers
 * the components, attaches the resources and in-memory settings, and only then loads one scene,
 * whose objects tests reach by path.
 */
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/EngineComponents.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/scene/ResourceScenes.h"
#include "engine/storage/Resources.h"
#include "engine/storage/SettingsStore.h"

namespace sdl_testing {

inline std::filesystem::path FixturesDir() { return AMOURETTE_SDL_FIXTURES; }

// A world with the engine's components and the fixture resources (tests/fixtures/sdl), its
// scene loaded.
struct FixtureWorld {
  // Declared before the world, so it is built first and destroyed last, and already exists while
  // the constructor loads the scene.
  engine::LogCapture log;
  engine::World world;
  std::shared_ptr<engine::Resources> resources = std::make_shared<engine::Resources>();

  explicit FixtureWorld(const std::string& scene = "Fixture") {
    engine::RegisterEngineComponents(world.Registry());
    resources->AddFolder(FixturesDir() / "resources");
    world.SetResources(resources);
    world.SetSettings(engine::SettingsStore::InMemory());
    engine::UseResourceScenes(world, resources);
    world.Scenes().LoadImmediately(scene);
  }

  engine::GameObject& Object(const std::string& path) {
    engine::GameObject* o = world.Find(path, true);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
  }
};

}  // namespace sdl_testing
