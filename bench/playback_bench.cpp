#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>
#include <string>

#include "engine/EngineComponents.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/host/HeadlessHost.h"
#include "engine/scene/ResourceScenes.h"
#include "engine/storage/Resources.h"
#include "engine/storage/SettingsStore.h"
#include "game/GameComponents.h"
#include "game/playback/StoryManager.h"
#include "game/playback/TextBox.h"
#include "game/stage/ActorControl.h"
#include "game/stage/ActorManager.h"
#include "game/state/GlobalVariables.h"
#include "game/story/StoryBook.h"

namespace {

using game::GlobalVariables;

// A story scene on the real stage, run by the headless host: the clock narrator's line is
// typed with the clock racing on its face, while Jason's rig blends from face to face.
struct PlaybackScene {
  engine::LogCapture quiet;
  std::shared_ptr<engine::Resources> resources = std::make_shared<engine::Resources>();
  std::shared_ptr<engine::SettingsStore> store = engine::SettingsStore::InMemory();
  engine::World world;
  std::ostringstream hostOut, hostErr;
  engine::HeadlessHost host{world, 60, hostOut, hostErr};

  PlaybackScene() {
    resources->AddFolder(AMOURETTE_RESOURCES_DIR);
    resources->AddFolder(std::string(AMOURETTE_FIXTURES_DIR) + "/bench/playback");
    world.SetResources(resources);
    world.SetSettings(store);
    engine::RegisterEngineComponents(world.Registry());
    game::RegisterGameComponents(world.Registry());
    engine::UseResourceScenes(world, resources);
    GlobalVariables::SetStoryBook();
    GlobalVariables::isFirstSceneLoaded() = true;
    world.Scenes().LoadImmediately("scene_1");
    host.RunFrames(30);  // the line is presented after the director's start delay
  }

  game::ActorManager& Stage() {
    return *world.Find("Aplikacija")->GetComponent<game::ActorManager>();
  }
  game::TextBox& Box() {
    return *world.Find("Aplikacija")->GetComponent<game::StoryManager>()->_textBox;
  }
  game::ActorControl& Jason() {
    return *world.Find("Canvas/Panel/Talk/Actor_Jason/AnimaHolder/Jason", true)
                ->GetComponent<game::ActorControl>();
  }
  // What the frames measured must be doing.
  std::string Problem() {
    if (!Box().isShowTextProgress) return "the line is not being typed";
    if (!Stage().IsRoutineRunning("AnimaClock")) return "the clock is not running";
    if (!Jason().IsRoutineRunning(game::ActorControl::kEmotionBlend))
      return "the rig is not blending";
    return "";
  }
};

void BM_PlaybackFrame(benchmark::State& state) {
  PlaybackScene scene;
  game::ActorControl& jason = scene.Jason();
  jason.Talk(true);
  int emotion = 0;
  jason.ChangeEmotion(static_cast<game::ActorEmotion>(++emotion % 6));
  if (std::string problem = scene.Problem(); !problem.empty()) {
    state.SkipWithError(problem.c_str());
    return;
  }
  long frame = 0;
  for (auto _ : state) {
    scene.host.RunFrames(1);
    ++frame;
    // Keep all three going: a new face every half second, the line typed again when done,
    // the clock started again when it reaches 40:00.
    if (frame % 30 == 0) jason.ChangeEmotion(static_cast<game::ActorEmotion>(++emotion % 6));
    if (!scene.Box().isShowTextProgress) scene.Box().AnimScaleFinish();
    if (scene.Stage().animaH >= 40) scene.Stage().AnimationClock(true);
  }
  if (std::string problem = scene.Problem(); !problem.empty()) state.SkipWithError(problem.c_str());
  state.counters["frames_per_second"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlaybackFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
