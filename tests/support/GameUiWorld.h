#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/GameStateBinding.h"

namespace engine {
struct AnimatorController;
}

namespace testing_support {

// The panel controller every opening and closing panel of the game plays ("IsOpen",
// "IsOpenTrigger", states Closed, Opening, Open, Closing), read from the game's assets.
std::shared_ptr<const engine::AnimatorController> PanelController();

// A world with the engine's and the game's components registered, for game code that works on
// interface objects and panels. Objects are made hidden-free and woken as they are added,
// unless built between BeginBatch and EndBatch.
struct GameUiWorld {
  engine::LogCapture log;
  std::vector<std::string> journal;
  GameStateBinding binding;
  engine::World& world = binding.World();
  FrameDriver driver{world};

  // The game state reads its story from these resource folders (later ones win).
  explicit GameUiWorld(const std::vector<std::filesystem::path>& resourceFolders = {});

  // An interface object under parent (the top when null).
  engine::GameObject* Object(const std::string& name, engine::GameObject* parent = nullptr);
  // An interface object with an Animator playing the panel controller.
  engine::Animator* Panel(const std::string& name, engine::GameObject* parent = nullptr);

  void Frames(int n) { driver.Frames(n); }
  void Seconds(double seconds) { driver.Seconds(seconds); }
};

}  // namespace testing_support
