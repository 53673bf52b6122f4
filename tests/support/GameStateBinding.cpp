/*
 * Wires one world to an in-memory settings store and to resources layered from the given folders
 * in order, then registers the engine's and the game's classes. It also resolves story fixtures
 * under a compiled-in directory.
 */
#include "tests/support/GameStateBinding.h"

#include "engine/EngineComponents.h"
#include "game/GameComponents.h"

namespace testing_support {

GameStateBinding::GameStateBinding(const std::vector<std::filesystem::path>& resourceFolders)
    : store(engine::SettingsStore::InMemory()) {
  for (const auto& folder : resourceFolders) resources->AddFolder(folder);
  world.SetResources(resources);
  world.SetSettings(store);
  engine::RegisterEngineComponents(world.Registry());
  game::RegisterGameComponents(world.Registry());
}

std::filesystem::path StoryFixture(std::string_view name) {
  return std::filesystem::path(AMOURETTE_FIXTURES_DIR) / "story" / name;
}

}  // namespace testing_support
