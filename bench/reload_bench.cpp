// How long --watch takes from a scene file changing on disk to the restarted line on screen:
// the game as the binary sets it up (built-in resources with an author's folder over them,
// the first chapter open), the file rewritten, frames stepped on the virtual clock until the
// speech box shows the first letter of the new line. The time is the work of the frames and of
// the reload; "frames" is how many frames it took, whose game time a window adds at 60 Hz.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/EngineComponents.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/host/HostOptions.h"
#include "engine/host/HostSetup.h"
#include "engine/ui/Text.h"
#include "game/GameComponents.h"
#include "game/authoring/StoryWatch.h"
#include "game/playback/DevelopmentStart.h"
#include "game/playback/TextBox.h"
#include "game/story/StoryFolder.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr double kFrame = 1.0 / 60;

std::string Scene(const std::string& first) {
  return R"(<scene><storyItem type="Narator">
  <line actor="Narator" emotion="Neutral">)" +
         first + R"(</line>
  <line actor="Narator" emotion="Neutral">The second line.</line>
</storyItem></scene>)";
}

std::string Shown(engine::World& world) {
  for (engine::GameObject* root : world.Roots()) {
    if (auto* box = root->GetComponentInChildren<game::TextBox>(true)) {
      if (engine::Text* text = box->textLine.Get()) return text->GetText();
    }
  }
  return "";
}

// Steps until the speech box has begun to type `line`; the frames it took, or -1.
int FramesUntilTyping(engine::World& world, const std::string& line) {
  for (int frames = 1; frames <= 600; ++frames) {
    world.Step(kFrame);
    const std::string shown = Shown(world);
    if (!shown.empty() && line.starts_with(shown)) return frames;
  }
  return -1;
}

void ReloadChangedScene(benchmark::State& state) {
  engine::LogCapture quiet;
  testing_support::TempFolder author;
  testing_support::TempFolder data;
  const std::string file = "XML/1/_usa/scene_1.xml";
  author.Write(file, Scene("Alpha: the line as it was first written."));

  engine::HostOptions options;
  options.headless = true;
  options.dataDir = data.Path();
  options.resourcesDir = author.Path();
  engine::World world;
  engine::RegisterEngineComponents(world.Registry());
  game::RegisterGameComponents(world.Registry());
  engine::SetUpWorld(world, options, AMOURETTE_RESOURCES_DIR);
  game::KeepStoryTogether(*world.GetResources());
  if (game::StoryWatch::Begin(world) == nullptr || !game::StartInChapter(world, 1) ||
      FramesUntilTyping(world, "Alpha: the line as it was first written.") < 0) {
    state.SkipWithError("the first line never showed");
    return;
  }

  int frames = 0;
  long reloads = 0;
  for (auto _ : state) {
    const std::string line = (reloads % 2 == 0 ? "Bravo: " : "Alpha: ") +
                             std::string("the line as it was rewritten, take ") +
                             std::to_string(reloads);
    author.Write(file, Scene(line));
    frames = FramesUntilTyping(world, line);
    if (frames < 0) {
      state.SkipWithError("the rewritten line never showed");
      return;
    }
    ++reloads;
  }
  state.counters["frames"] = frames;
  state.counters["game_ms"] = frames * kFrame * 1000;
}
BENCHMARK(ReloadChangedScene)->Unit(benchmark::kMillisecond);

}  // namespace
