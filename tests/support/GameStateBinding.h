#pragma once

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/World.h"
#include "engine/storage/Resources.h"
#include "engine/storage/SettingsStore.h"

namespace testing_support {

// A world of its own for game code, set up as the hosts set up the game's: an in-memory
// settings store, resources laid over from the given folders (later ones win), and the
// engine's and the game's classes registered. The game state is this world's, so it starts
// clean and goes with it; while no other world is entered, class-level game operations
// called from the test reach it as the world made last.
class GameStateBinding {
 public:
  explicit GameStateBinding(const std::vector<std::filesystem::path>& resourceFolders = {});
  GameStateBinding(const GameStateBinding&) = delete;
  GameStateBinding& operator=(const GameStateBinding&) = delete;

  engine::World& World() { return world; }
  engine::SettingsStore& Store() { return *store; }
  engine::Resources& Resources() { return *resources; }
  std::shared_ptr<engine::Resources> SharedResources() const { return resources; }

 private:
  std::shared_ptr<engine::SettingsStore> store;
  std::shared_ptr<engine::Resources> resources = std::make_shared<engine::Resources>();
  engine::World world;
};

// A folder of story fixtures: tests/fixtures/story/<name>.
std::filesystem::path StoryFixture(std::string_view name);

}  // namespace testing_support
