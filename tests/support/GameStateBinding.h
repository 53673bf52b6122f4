#pragma once

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/storage/Resources.h"
#include "engine/storage/SettingsStore.h"

namespace testing_support {

// Binds the game state to an in-memory settings store and to resources laid over from the
// given folders (later ones win), and puts every game-state field back to its start value,
// now and when the binding ends.
class GameStateBinding {
 public:
  explicit GameStateBinding(const std::vector<std::filesystem::path>& resourceFolders = {});
  ~GameStateBinding();
  GameStateBinding(const GameStateBinding&) = delete;
  GameStateBinding& operator=(const GameStateBinding&) = delete;

  engine::SettingsStore& Store() { return *store; }
  engine::Resources& Resources() { return resources; }

 private:
  std::unique_ptr<engine::SettingsStore> store;
  engine::Resources resources;
};

// A folder of story fixtures: tests/fixtures/story/<name>.
std::filesystem::path StoryFixture(std::string_view name);

}  // namespace testing_support
