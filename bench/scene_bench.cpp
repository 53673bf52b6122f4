/*
 * Times one whole scene load, from text to live objects, with no file access. MenuScene and
 * PanelPrefab build the text once, before timing. Each pass then reads the scene, lets the
 * expander fetch prefabs through a loader held in memory, and builds the result into a new World.
 * Problems from all three stages gather in one list, and a pass that leaves anything in it marks
 * the benchmark as failed.
 */
#include <benchmark/benchmark.h>

#include "engine/core/World.h"
#include "engine/scene/PrefabExpander.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneFileReader.h"

namespace {

class Widget : public engine::Component {};

// A menu-sized scene: 20 panels, each a prefab of 12 objects with 2 components and an override.
std::string MenuScene() {
  std::string s =
      "<scene>\n<object name=\"Canvas\"><rect anchorMin=\"0 0\" anchorMax=\"1 1\" size=\"0 0\"/>\n";
  // The override path has to name an object the panel really holds: Row3/Label comes from r = 3 in
  // PanelPrefab.
  for (int i = 0; i < 20; ++i)
    s += "<prefab path=\"Prefabs/Panel\" name=\"Panel" + std::to_string(i) +
         "\"><override path=\"Row3/Label\"><component class=\"Widget\" text=\"Entry " +
         std::to_string(i) + "\"/></override></prefab>\n";
  return s + "</object>\n</scene>\n";
}

// Panel, five rows with a label each, and Close make 1 + 5 * 2 + 1 = 12 objects. With 20 panels
// under one canvas the scene has 1 + 20 * 12 = 241, the number in the benchmark's name, so a
// change here must change that too.
std::string PanelPrefab() {
  std::string s =
      "<prefab><object name=\"Panel\"><rect size=\"900 200\"/><component class=\"Widget\"/>\n";
  for (int r = 0; r < 5; ++r) {
    s += "<object name=\"Row" + std::to_string(r) +
         "\"><rect anchorMin=\"0 0\" anchorMax=\"1 0\" position=\"0 " + std::to_string(r * 40) +
         "\" size=\"0 40\"/><component class=\"Widget\" sprite=\"Texture/Ui/Row\"/>\n";
    s += "<object name=\"Label\"><rect/><component class=\"Widget\" text=\"Row\" fontSize=\"40\">"
         "<onClick target=\"Canvas\" op=\"Show\" kind=\"int\" arg=\"1\"/></component></object>\n";
    s += "</object>\n";
  }
  return s + "<object name=\"Close\"/></object></prefab>\n";
}

// Reading, expanding and building the scene into a fresh world, as a scene load does.
void BM_LoadMenuSceneOf241Objects(benchmark::State& state) {
  std::string scene = MenuScene(), panel = PanelPrefab();
  // The path is ignored: whatever prefab is asked for, the same panel text comes back.
  engine::PrefabTextLoader loader = [&](const std::string&) -> std::optional<std::string> {
    return panel;
  };
  size_t objects = 0;
  for (auto _ : state) {
    engine::World world;
    world.Registry().Register<Widget>("Widget");
    engine::SceneProblems problems;
    engine::SceneFile file =
        engine::ReadSceneFile("Scenes/Menu", scene, engine::SceneFileKind::Scene, problems);
    engine::PrefabExpander expander(loader, problems);
    auto tops = engine::BuildObjects(world, expander.Expand(file), nullptr, problems);
    objects = tops.front()->ChildCount();
    if (!problems.empty()) state.SkipWithError(problems.front().Text().c_str());
  }
  benchmark::DoNotOptimize(objects);
}
BENCHMARK(BM_LoadMenuSceneOf241Objects)->Unit(benchmark::kMicrosecond);

}  // namespace
