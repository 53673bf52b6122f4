#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/host/RecordingNativeSide.h"
#include "engine/storage/Resources.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/GameStateBinding.h"

namespace testing_support {

// The whole game in one world, as the hosts set it up: the engine's and the game's classes,
// scenes and story from the built-in resources with the given folders laid over them (later
// ones win), the game state bound to an in-memory settings store, and a recording native side.
class GameWorld {
 public:
  explicit GameWorld(const std::vector<std::filesystem::path>& overlays = {});
  GameWorld(const GameWorld&) = delete;
  GameWorld& operator=(const GameWorld&) = delete;

  engine::LogCapture log;
  std::shared_ptr<engine::RecordingNativeSide> native =
      std::make_shared<engine::RecordingNativeSide>();
  GameStateBinding binding;
  engine::World& world = binding.World();
  std::shared_ptr<engine::Resources> resources = binding.SharedResources();
  FrameDriver driver{world};

  void Frames(int n) { driver.Frames(n); }
  void Seconds(double seconds) { driver.Seconds(seconds); }
  // Loads a scene at once, as a host does before the first frame.
  bool Start(const std::string& scene);
  const std::string& ActiveScene() { return world.Scenes().ActiveSceneName(); }
  // An object by path, hidden ones included; fails the test when missing.
  engine::GameObject* Object(const std::string& path);
  // A finger on the button at that path, through the event dispatcher, and one frame: on its
  // middle, or where it shows past whatever covers it. False when it cannot be pressed now or
  // is covered all over.
  bool Tap(const std::string& path) { return driver.Tap(path); }
  // The native calls so far, described as `method("text", 5)`.
  std::vector<std::string> NativeCalls() const;
  // Error log lines; tests print them when they expect none.
  std::string ErrorsText() const;

  static constexpr double kFrame = FrameDriver::kFrame;
};

// Folders of fixtures: tests/fixtures/<relative>.
std::filesystem::path Fixture(const std::string& relative);

}  // namespace testing_support
