/*
 * Times two engine operations on worlds built before the timed loop, so that setup stays out of
 * the figures: stepping a populated scene by one frame, and looking up an object by its path.
 */
#include <benchmark/benchmark.h>

#include "engine/core/World.h"

namespace {

class Spinner : public engine::Component {
 public:
  float angle = 0;
  void Update() override { angle += GetWorld().DeltaTime(); }
};

engine::Routine Forever(Spinner* s) {
  for (;;) {
    // The wait is longer than one step of 1/60 s, so a routine does not resume on every frame.
    s->angle += 1;
    co_await engine::WaitSeconds(0.03f);
  }
}

// One frame of a scene of 300 objects (a tree three levels deep) with 50 running routines.
void BM_FrameOf300ObjectsWith50Routines(benchmark::State& state) {
  engine::World world;
  world.Registry().Register<Spinner>("Spinner");
  std::vector<Spinner*> spinners;
  for (int i = 0; i < 30; ++i) {
    engine::GameObject* top = world.CreateObject("Top" + std::to_string(i));
    for (int j = 0; j < 9; ++j) {
      engine::GameObject* o = world.CreateObject("Child" + std::to_string(j), top);
      spinners.push_back(o->AddComponent<Spinner>());
    }
    spinners.push_back(top->AddComponent<Spinner>());
  }
  // Each group of ten spinners holds nine children, then their top, so indexes 0, 5, 10 up to 245
  // land on two children of each of the first 25 tops.
  for (int i = 0; i < 50; ++i) spinners[i * 5]->StartRoutine("Spin", Forever(spinners[i * 5]));
  for (auto _ : state) {
    world.Step(1.0 / 60);
  }
  benchmark::DoNotOptimize(spinners[0]->angle);
}
BENCHMARK(BM_FrameOf300ObjectsWith50Routines);

void BM_FindByPath(benchmark::State& state) {
  engine::World world;
  engine::GameObject* canvas = world.CreateObject("Canvas");
  for (int i = 0; i < 20; ++i) world.CreateObject("Sibling" + std::to_string(i), canvas);
  engine::GameObject* panel = world.CreateObject("Panel", canvas);
  for (int i = 0; i < 20; ++i) world.CreateObject("Actor_" + std::to_string(i), panel);
  // Created last, after 20 siblings, as Panel is, so a scan in creation order would pass 20 other
  // names at both levels.
  world.CreateObject("Talk", panel);
  for (auto _ : state) {
    benchmark::DoNotOptimize(world.Find("Canvas/Panel/Talk"));
  }
}
BENCHMARK(BM_FindByPath);

}  // namespace
