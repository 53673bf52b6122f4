#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/EngineComponents.h"
#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/scene/ResourceScenes.h"
#include "engine/storage/Resources.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Button.h"
#include "game/GameComponents.h"
#include "game/playback/StoryManager.h"
#include "game/playback/TextBox.h"
#include "game/state/GlobalVariables.h"
#include "game/story/StoryBook.h"

namespace {

using game::GlobalVariables;

constexpr double kFrame = 1.0 / 60;

size_t CountObjects(const engine::GameObject& object) {
  size_t count = 1;
  for (const engine::GameObject* child : object.Children()) count += CountObjects(*child);
  return count;
}

// The bundled story's first scene as the game enters it: the story stage prefab with the
// player's and Jason's rigs, the director and the stage, headless and with nothing drawn.
struct StoryScene {
  engine::LogCapture quiet;
  std::shared_ptr<engine::Resources> resources = std::make_shared<engine::Resources>();
  std::shared_ptr<engine::SettingsStore> store = engine::SettingsStore::InMemory();
  engine::World world;

  StoryScene() {
    resources->AddFolder(AMOURETTE_RESOURCES_DIR);
    world.SetResources(resources);
    world.SetSettings(store);
    engine::RegisterEngineComponents(world.Registry());
    game::RegisterGameComponents(world.Registry());
    engine::UseResourceScenes(world, resources);
    GlobalVariables::SetStoryBook();
    GlobalVariables::isFirstSceneLoaded() = true;
  }

  void Enter() {
    game::StoryBook& book = *GlobalVariables::storyBook();
    book.SetCurrentChapter(0);
    book.SetCurrentScene(0);
    book.SetCurrentStoryItem(0);
    book.SetCurrentLine(0);
    book.SetCurrentAnswerIndex(-1);
    world.Scenes().LoadImmediately("scene_1");
    world.Step(kFrame);
  }

  engine::Button* ButtonAt(const std::string& path) const {
    engine::GameObject* object = world.Find(path);
    return object ? object->GetComponent<engine::Button>() : nullptr;
  }

  // Reads like a player who taps as soon as there is something to tap: next when a line is
  // typed, the first outfit, then OK. Returns the frames it took to reach the next scene.
  long PlayToTheNextScene() {
    long frames = 0;
    while (world.Scenes().ActiveSceneName() == "scene_1" && frames < 100000) {
      world.Step(kFrame);
      ++frames;
      const char* tap = nullptr;
      if (ButtonAt("Canvas/Panel/Talk/TexBoxPlace/ButtonNext"))
        tap = "Canvas/Panel/Talk/TexBoxPlace/ButtonNext";
      else if (ButtonAt("Canvas/Panel/Talk/ChoiceserHairClothes/OK"))
        tap = "Canvas/Panel/Talk/ChoiceserHairClothes/OK";
      else if (ButtonAt("Canvas/Panel/Talk/ChoiceserHairClothes/Buttons/Option0"))
        tap = "Canvas/Panel/Talk/ChoiceserHairClothes/Buttons/Option0";
      if (tap) ButtonAt(tap)->Press();
    }
    return frames;
  }
};

// Entering a story scene: building the stage from its prefab and the scene's first frame.
void BM_EnterStoryScene(benchmark::State& state) {
  StoryScene scene;
  for (auto _ : state) scene.Enter();
  size_t objects = 0;
  for (const engine::GameObject* root : scene.world.Roots()) objects += CountObjects(*root);
  state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(BM_EnterStoryScene)->Unit(benchmark::kMillisecond);

// One frame of a story scene while a line is typed and its speaker enters.
void BM_StoryFrameWhileTyping(benchmark::State& state) {
  StoryScene scene;
  scene.Enter();
  long frame = 0;
  for (auto _ : state) {
    // Start the scene again every few seconds of game time, so every frame has a line going.
    if (++frame % 180 == 0) scene.Enter();
    scene.world.Step(kFrame);
  }
}
BENCHMARK(BM_StoryFrameWhileTyping)->Unit(benchmark::kMicrosecond);

// The bundled story's first scene read from its first line to the next scene, tapping as fast
// as the scene lets: the time a scripted play of one scene takes headless.
void BM_PlayTheFirstScene(benchmark::State& state) {
  StoryScene scene;
  long frames = 0;
  for (auto _ : state) {
    scene.Enter();
    frames = scene.PlayToTheNextScene();
  }
  state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_PlayTheFirstScene)->Unit(benchmark::kMillisecond);

}  // namespace
