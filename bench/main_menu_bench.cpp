// Going home from a story scene: the main menu built once the cover has closed (the story book
// read again and the progress restored, the scene's language applied), then its chapters
// screen shown and the row of the bundled story filled, up to the frame after, when the row
// has taken its final place. The cover's fade is not counted. Target: under 20 ms.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/EngineComponents.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/host/RecordingNativeSide.h"
#include "engine/scene/ResourceScenes.h"
#include "engine/storage/Resources.h"
#include "engine/storage/SettingsStore.h"
#include "game/GameComponents.h"
#include "game/chapters/Scroll.h"
#include "game/playback/DevelopmentStart.h"
#include "game/playback/ScenaControler.h"
#include "game/shell/Menu.h"
#include "game/shell/MenuManager.h"

namespace {

const bool quiet = (engine::Log::SetStandardErrorEnabled(false), true);
constexpr double kFrame = 1.0 / 60;

struct Game {
  engine::World world;

  Game() {
    auto resources = std::make_shared<engine::Resources>();
    resources->AddFolder(AMOURETTE_RESOURCES_DIR);
    world.SetResources(resources);
    world.SetSettings(engine::SettingsStore::InMemory());
    world.GetPlatform().SetNativeSide(std::make_shared<engine::RecordingNativeSide>());
    engine::RegisterEngineComponents(world.Registry());
    game::RegisterGameComponents(world.Registry());
    engine::UseResourceScenes(world, resources);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(kFrame);
  }
  engine::GameObject& Canvas() { return *world.Find("Canvas"); }
};

void BM_HomeToTheChapterRow(benchmark::State& state) {
  Game game;
  engine::World::Scope entered(game.world);
  if (!game::StartInChapter(game.world, 1)) {
    state.SkipWithError("the bundled story's first chapter did not start");
    return;
  }
  game.Frames(3);
  long entries = 0;
  for (auto _ : state) {
    // The cover has closed: its event loads the main menu, which replaces the story scene at
    // the end of the frame and starts in the next.
    game.Canvas().GetComponent<game::ScenaControler>()->GoToHomeAfterAnim();
    game.Frames(2);
    // The play button: the chapters screen, and the row filled.
    engine::GameObject& canvas = game.Canvas();
    engine::GameObject* chapters = canvas.Find("Chapters");
    canvas.GetComponent<game::MenuManager>()->ShowMenu(chapters->GetComponent<game::Menu>());
    canvas.GetComponent<game::ScenaControler>()->SetScrollChapters();
    game.Frames(2);  // the old entries gone, then the second scroll

    state.PauseTiming();
    entries = static_cast<long>(
        chapters->Find("ChapterScroll/Scroll")->GetComponent<game::Scroll>()->Entries().size());
    game::StartInChapter(game.world, 1);
    game.Frames(3);
    state.ResumeTiming();
  }
  state.counters["entries"] = static_cast<double>(entries);
}
BENCHMARK(BM_HomeToTheChapterRow)->Unit(benchmark::kMillisecond);

}  // namespace
