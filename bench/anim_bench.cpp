#include <benchmark/benchmark.h>

#include <vector>

#include "engine/EngineComponents.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ControllerParser.h"
#include "engine/core/World.h"

namespace {

// Three layers, each playing a looping clip on the animator's object and its child "Face":
// the base moves and scales, the middle (half weight) moves and turns, the top (half weight)
// moves the child and blinks its scale.
constexpr const char* threeLayers = R"(<animator>
  <layer name="Base"><state name="Walk" clip="Walk"/></layer>
  <layer name="Talk" weight="0.5"><state name="Talk" clip="Talk"/></layer>
  <layer name="Joy" weight="0.5"><state name="Joy" clip="Joy"/></layer>
  <clip name="Walk" length="1" loop="true">
    <curve property="position"><key time="0" value="0 0 0"/><key time="0.5" value="10 5 0"/><key time="1" value="0 0 0"/></curve>
    <curve property="scale"><key time="0" value="1 1 1"/><key time="0.5" value="1.1 0.9 1"/><key time="1" value="1 1 1"/></curve>
  </clip>
  <clip name="Talk" length="0.4" loop="true">
    <curve property="position"><key time="0" value="0 2 0"/><key time="0.2" value="0 -2 0"/><key time="0.4" value="0 2 0"/></curve>
    <curve property="rotation"><key time="0" value="-3"/><key time="0.2" value="3"/><key time="0.4" value="-3"/></curve>
  </clip>
  <clip name="Joy" length="2" loop="true">
    <curve path="Face" property="position"><key time="0" value="0 0 0"/><key time="1" value="0 4 0"/><key time="2" value="0 0 0"/></curve>
    <curve path="Face" property="scale"><key time="0" value="1 1 1"/><key time="1" value="1.2 1.2 1"/><key time="2" value="1 1 1"/></curve>
  </clip>
</animator>)";

struct Stage {
  engine::World world;
  std::vector<engine::Animator*> animators;

  Stage() {
    engine::RegisterEngineComponents(world.Registry());
    auto controller = engine::ParseAnimatorController(threeLayers, "Bench").controller;
    for (int i = 0; i < 50; ++i) {
      engine::GameObject* actor = world.CreateObject("Actor" + std::to_string(i));
      world.CreateObject("Face", actor);
      auto* a = actor->AddComponent<engine::Animator>();
      a->SetController(controller);
      animators.push_back(a);
    }
    world.Step(1.0 / 60);  // start them and find their objects
  }
};

// One whole frame of the world with 50 animators blending three layers each.
void BM_FrameOf50AnimatorsWithThreeLayers(benchmark::State& state) {
  Stage stage;
  for (auto _ : state) stage.world.Step(1.0 / 60);
  benchmark::DoNotOptimize(stage.animators[0]->GetTransform().LocalPosition());
}
BENCHMARK(BM_FrameOf50AnimatorsWithThreeLayers);

// The animators alone, without the rest of the frame.
void BM_Advance50AnimatorsWithThreeLayers(benchmark::State& state) {
  Stage stage;
  for (auto _ : state)
    for (engine::Animator* a : stage.animators) a->Advance(1.0f / 60);
  benchmark::DoNotOptimize(stage.animators[0]->GetTransform().LocalPosition());
}
BENCHMARK(BM_Advance50AnimatorsWithThreeLayers);

}  // namespace
