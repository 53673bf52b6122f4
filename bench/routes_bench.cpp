// How long `amourette routes` takes to play every branch of the bundled story in one language
// (target: under 5 seconds on one core), and one play of a chapter, its smallest part.
#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>

#include "app/routes/RoutePlay.h"
#include "app/routes/RoutesCommand.h"
#include "engine/base/Log.h"
#include "engine/storage/Resources.h"

namespace {

void RoutesOverTheBundledStory(benchmark::State& state) {
  std::size_t plays = 0;
  for (auto _ : state) {
    std::ostringstream out, err;
    if (game::routes::RunRoutesCommand({"--language", "_usa"}, AMOURETTE_RESOURCES_DIR, out, err) !=
        0) {
      state.SkipWithError((out.str() + err.str()).c_str());
      return;
    }
    plays = 0;
    for (std::size_t at = out.str().find("play "); at != std::string::npos;
         at = out.str().find("\nplay ", at + 1))
      ++plays;
  }
  state.counters["plays"] = static_cast<double>(plays);
}
BENCHMARK(RoutesOverTheBundledStory)->Unit(benchmark::kMillisecond)->Iterations(1);

// The first chapter from a first start: the language and name screens, the chapter row, five
// scenes and the end-of-chapter menu.
void PlayTheFirstChapter(benchmark::State& state) {
  engine::LogCapture quiet;
  auto resources = std::make_shared<engine::Resources>();
  resources->AddFolder(AMOURETTE_RESOURCES_DIR);
  game::routes::PlayPlan plan;
  plan.chapterIndex = 0;
  plan.chapterName = "1";
  plan.pick = [](const game::routes::QuestionPlace&, const std::vector<int>& offered) {
    return offered.front();
  };
  std::size_t lines = 0;
  for (auto _ : state) {
    const game::routes::PlayResult result = game::routes::PlayChapter(resources, plan);
    if (!result.reachedEnd) {
      state.SkipWithError("the first chapter did not reach its end");
      return;
    }
    lines = result.lines.size();
  }
  state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(PlayTheFirstChapter)->Unit(benchmark::kMillisecond);

}  // namespace
