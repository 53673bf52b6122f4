#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/EngineComponents.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/scene/ResourceScenes.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Canvas.h"
#include "game/GameComponents.h"
#include "game/stage/ActorControl.h"

namespace {

using game::ActorControl;
using game::ActorEmotion;

// A stage as a story scene has it, headless and with nothing drawn: the player's rig and Jason
// from the cooked prefabs, each under its actor object.
struct RigStage {
  engine::LogCapture quiet;
  std::shared_ptr<engine::Resources> resources = std::make_shared<engine::Resources>();
  engine::World world;
  std::vector<ActorControl*> rigs;

  explicit RigStage(int pairs) {
    resources->AddFolder(AMOURETTE_RESOURCES_DIR);
    world.SetResources(resources);
    engine::RegisterEngineComponents(world.Registry());
    game::RegisterGameComponents(world.Registry());
    engine::GameObject* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::ResourceScenes prefabs(resources);
    world.BeginBatch();
    for (int i = 0; i < pairs; ++i) {
      for (const char* prefab : {"Prefabs/Rig_Me", "Prefabs/Rig_Jason"}) {
        engine::GameObject* actor =
            world.CreateObject("Actor_" + std::to_string(rigs.size()), canvas);
        engine::GameObject* holder = world.CreateObject("AnimaHolder", actor);
        engine::GameObject* rig = prefabs.InstantiatePrefab(world, prefab, holder).front();
        rigs.push_back(rig->GetComponent<ActorControl>());
      }
    }
    world.EndBatch();
    world.Step(1.0 / 60);
  }

  // What a line does to its speaker: a new face and talking.
  void NewLine(long line) {
    static constexpr ActorEmotion order[] = {ActorEmotion::Joy,      ActorEmotion::Sadness,
                                             ActorEmotion::Anger,    ActorEmotion::Neutral,
                                             ActorEmotion::Surprise, ActorEmotion::Contempt};
    for (ActorControl* rig : rigs) {
      rig->ChangeEmotion(order[line % 6]);
      rig->Talk(line % 2 == 0);
    }
  }
};

// One frame of a stage with a player rig and a male rig that change face and talk every half
// second, as a quick reader would make them: blends, talking fades and both animators.
void BM_FrameOfTwoRigsChangingFaceAndTalking(benchmark::State& state) {
  RigStage stage(1);
  long frame = 0;
  for (auto _ : state) {
    if (frame % 30 == 0) stage.NewLine(frame / 30);
    stage.world.Step(1.0 / 60);
    ++frame;
  }
}
BENCHMARK(BM_FrameOfTwoRigsChangingFaceAndTalking);

// The same with ten pairs: how the cost grows with the rigs on stage.
void BM_FrameOfTwentyRigsChangingFaceAndTalking(benchmark::State& state) {
  RigStage stage(10);
  long frame = 0;
  for (auto _ : state) {
    if (frame % 30 == 0) stage.NewLine(frame / 30);
    stage.world.Step(1.0 / 60);
    ++frame;
  }
}
BENCHMARK(BM_FrameOfTwentyRigsChangingFaceAndTalking);

// A whole outfit and hairstyle put on the player's rig (meshes already loaded once).
void BM_DressThePlayersRig(benchmark::State& state) {
  RigStage stage(1);
  ActorControl* me = stage.rigs[0];
  const char* outfits[] = {"Goth", "Summer", "Hipsta", "Vintage"};
  long n = 0;
  for (auto _ : state) {
    me->SetClothes(outfits[n % 4]);
    me->SetHair(std::to_string(n % 9 + 1));
    ++n;
  }
}
BENCHMARK(BM_DressThePlayersRig);

// Building both rigs from their prefabs, as each story scene does when it loads.
void BM_BuildBothRigsFromTheirPrefabs(benchmark::State& state) {
  RigStage stage(0);
  engine::ResourceScenes prefabs(stage.resources);
  engine::GameObject* canvas = stage.world.Find("Canvas");
  for (auto _ : state) {
    for (const char* prefab : {"Prefabs/Rig_Me", "Prefabs/Rig_Jason"})
      for (engine::GameObject* top : prefabs.InstantiatePrefab(stage.world, prefab, canvas))
        stage.world.Destroy(top);
    stage.world.Step(1.0 / 60);
  }
}
BENCHMARK(BM_BuildBothRigsFromTheirPrefabs);

}  // namespace
