// How long `amourette check` takes on the bundled story as the build cooked it: every scene in
// every language, the language files and the pictures they name.
#include <benchmark/benchmark.h>

#include "app/checker/StoryChecker.h"
#include "engine/storage/Resources.h"

namespace {

void CheckBundledStory(benchmark::State& state) {
  std::size_t problems = 0;
  int files = 0;
  for (auto _ : state) {
    // A fresh resource set each time, so pictures are loaded as on a real run.
    auto resources = std::make_shared<engine::Resources>();
    resources->AddFolder(AMOURETTE_RESOURCES_DIR);
    const game::checker::CheckReport report = game::checker::CheckStory(resources);
    problems = report.Problems().size();
    files = report.sceneFiles;
  }
  state.counters["scene_files"] = files;
  state.counters["problems"] = static_cast<double>(problems);
}
BENCHMARK(CheckBundledStory)->Unit(benchmark::kMillisecond);

}  // namespace
