// The desktop backend's costs: the frame time of a busy scene and the CPU an idle window
// takes; and the game itself in its window, run as a player runs it: the time from starting
// it to its first frame, its CPU while a line types and while nothing moves, its resident
// memory from the first line to the end of a chapter. Opens real windows: under xvfb-run when
// there is no display.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/DesktopMain.h"
#include "bench/GameProcess.h"
#include "engine/EngineComponents.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/sdl/DesktopApp.h"
#include "engine/storage/Resources.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputGroup.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpriteMeshPart.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;
using engine::sdl::DesktopApp;
using engine::sdl::DesktopOptions;

// Turns pictures and changes a text every frame, as a story scene with moving actors does.
class Stir : public Component {
 public:
  std::vector<GameObject*> spinning;
  Text* counter = nullptr;
  void Update() override {
    float t = static_cast<float>(GetWorld().Time());
    for (size_t i = 0; i < spinning.size(); ++i)
      spinning[i]->GetTransform().SetLocalRotation(t * 40 + float(i) * 9);
    if (counter) counter->SetText("Frame " + std::to_string(GetWorld().FrameCount()));
  }
};

// A scene with more on screen than any of the game's: 80 pictures (every fourth turned and
// tinted), 34 texts in both directions, a slider, buttons, sprite-mesh figures, a faded group and
// two particle effects of about 150 particles each, and ten animators. Still, nothing in it
// moves but the animators' clocks.
struct BusyScene {
  LogCapture log;
  World world;
  std::shared_ptr<Resources> resources = std::make_shared<Resources>();

  GameObject* Box(const std::string& name, GameObject* parent, Rect r, float rotation = 0) {
    GameObject* o = world.CreateObject(name, parent);
    Transform& t = o->GetTransform();
    t.SetAnchors({0, 0}, {0, 0});
    t.SetPivot({0.5f, 0.5f});
    t.SetSizeDelta({r.width, r.height});
    t.SetAnchoredPosition({r.x, r.y});
    t.SetLocalRotation(rotation);
    return o;
  }

  explicit BusyScene(bool moving) {
    RegisterEngineComponents(world.Registry());
    world.Registry().Register<Stir>("Stir");
    resources->AddFolder(std::string(AMOURETTE_FIXTURES_DIR) + "/sdl/resources");
    world.SetResources(resources);
    world.SetSettings(SettingsStore::InMemory());
    auto heart = resources->LoadPicture("Texture/FixtureSheet/Heart");
    auto star = resources->LoadPicture("Texture/FixtureSheet/Star");

    world.BeginBatch();
    GameObject* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    Stir* stir = canvas->AddComponent<Stir>();
    Box("Background", canvas, {540, 960, 1080, 1920})
        ->AddComponent<Image>()
        ->SetColor({0.95f, 0.9f, 0.85f, 1});
    for (int i = 0; i < 80; ++i) {
      GameObject* o = Box("Picture" + std::to_string(i), canvas,
                          {70.0f + (i % 8) * 135, 100.0f + (i / 8) * 170, 120, 120});
      Image* img = o->AddComponent<Image>();
      img->SetSprite(i % 2 ? star : heart);
      if (i % 8 == 1) {
        // Animators at rest, as on every menu panel.
        auto* animator = static_cast<Component*>(o->AddComponent("Animator"));
        Node n;
        n.Set("controller", "Animators/LightAfterAWhile");
        animator->Configure(n);
      }
      if (i % 4 == 0) {
        o->GetTransform().SetLocalRotation(float(i));
        stir->spinning.push_back(o);
      }
    }
    for (int i = 0; i < 30; ++i) {
      Text* t = Box("Text" + std::to_string(i), canvas, {540, 80.0f + i * 60, 1000, 56})
                    ->AddComponent<Text>();
      t->SetText("Line " + std::to_string(i) + " of the busy scene\nand its second line");
      t->SetFontSize(28);
      t->SetAlignment(i % 2 ? Text::Alignment::UpperRight : Text::Alignment::UpperLeft);
      if (i == 0) stir->counter = t;
    }
    for (int i = 0; i < 4; ++i) {
      Text* t = Box("Arabic" + std::to_string(i), canvas, {540, 1500.0f + i * 90, 1000, 80})
                    ->AddComponent<Text>();
      t->SetText(
          "\xEF\xBB\x9A\xEF\xBA\x91 \xEF\xBA\x8E\xEF\xBA\x92\xEF\xBA\xA3\xEF\xBA\xAE\xEF\xBB\xA3");
      t->SetFontSize(48);
      t->SetAlignment(Text::Alignment::UpperRight);
    }
    GameObject* faded = Box("Faded", canvas, {540, 1000, 900, 300});
    faded->AddComponent<InputGroup>()->SetAlpha(0.6f);
    for (int i = 0; i < 4; ++i) {
      GameObject* b = Box("Button" + std::to_string(i), faded, {120.0f + i * 220, 150, 200, 120});
      b->AddComponent<Image>()->SetColor({0.25f, 0.55f, 0.35f, 1});
      b->AddComponent<Button>();
      Text* label = Box("Label", b, {100, 60, 200, 120})->AddComponent<Text>();
      label->SetText("Go " + std::to_string(i));
      label->SetFontSize(40);
      label->SetAlignment(Text::Alignment::MiddleCenter);
    }
    GameObject* slider = Box("Slider", canvas, {540, 1850, 800, 40});
    slider->AddComponent<Image>()->SetColor({0.4f, 0.4f, 0.45f, 1});
    Box("Fill", slider, {200, 20, 400, 40})
        ->AddComponent<Image>()
        ->SetColor({0.9f, 0.35f, 0.5f, 1});
    for (int f = 0; f < 2; ++f) {
      GameObject* figure =
          Box("Figure" + std::to_string(f), canvas, {300.0f + f * 480, 700, 10, 10});
      for (int p = 0; p < 6; ++p) {
        GameObject* part = world.CreateObject("Part" + std::to_string(p), figure);
        part->GetTransform().SetLocalPosition({float(p % 3) * 50 - 50, float(p / 3) * 60, 0});
        part->GetTransform().SetLocalScale({2, 2, 1});
        SpriteMeshPart* mesh = part->AddComponent<SpriteMeshPart>();
        mesh->SetSpriteMesh("Texture/FixtureSheet/" + std::string(p % 2 ? "Star" : "Heart"));
        mesh->SetSortingOrder(6 - p);
      }
    }
    for (int e = 0; e < 2; ++e) {
      GameObject* o = Box("Sparks" + std::to_string(e), canvas, {300.0f + e * 480, 400, 10, 10});
      ParticleSystem* ps = o->AddComponent<ParticleSystem>();
      Node n;
      n.Set("rate", "150");
      n.Set("lifetime", "1");
      n.Set("spread", "360");
      n.Set("speed", "200");
      n.Set("playOnWake", moving ? "true" : "false");
      ps->Configure(n);
    }
    if (!moving) stir->SetEnabled(false);
    world.EndBatch();
  }
};

double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

DesktopOptions Unpaced() {
  DesktopOptions o;
  o.vsync = false;
  o.paced = false;
  return o;
}

void BM_FrameOfABusyScene(benchmark::State& state) {
  BusyScene scene(true);
  DesktopApp app(scene.world, Unpaced());
  if (!app.Open()) {
    state.SkipWithError("no window");
    return;
  }
  while (scene.world.Time() < 1.5) app.Tick(false);  // particles fill up; caches warm
  std::vector<double> frames, cpu;
  for (auto _ : state) {
    long before = app.Steps();
    auto t0 = std::chrono::steady_clock::now();
    double c0 = ThreadCpuMs();
    while (app.Steps() == before) app.Tick(false);
    frames.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    cpu.push_back(ThreadCpuMs() - c0);
  }
  std::sort(frames.begin(), frames.end());
  std::sort(cpu.begin(), cpu.end());
  // Wall time includes the rasteriser and the display server; the main thread's own time is
  // the host's work (step, collect, draw calls, present call).
  state.counters["median_ms"] = frames[frames.size() / 2];
  state.counters["p95_ms"] = frames[frames.size() * 95 / 100];
  state.counters["main_thread_median_ms"] = cpu[cpu.size() / 2];
  state.counters["items"] = double(app.LastDrawn().size());
  state.counters["drawn"] = double(app.DrawnFrames());
}
BENCHMARK(BM_FrameOfABusyScene)->Unit(benchmark::kMillisecond);

double CpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// The window of a still scene, run as the game runs it, for AMOURETTE_IDLE_SECONDS (10 by
// default): the share of one core it takes.
void BM_IdleWindowCpu(benchmark::State& state) {
  const char* env = std::getenv("AMOURETTE_IDLE_SECONDS");
  double seconds = env ? std::atof(env) : 10.0;
  BusyScene scene(false);
  DesktopApp app(scene.world, {});
  if (!app.Open()) {
    state.SkipWithError("no window");
    return;
  }
  for (int i = 0; i < 30; ++i) app.Tick(false);  // the first frames: everything drawn once
  for (auto _ : state) {
    double cpu0 = CpuSeconds();
    auto t0 = std::chrono::steady_clock::now();
    auto end = t0 + std::chrono::duration<double>(seconds);
    // Ticks that wait: a timer pushes an event at the end so the last wait ends on time.
    SDL_TimerID timer = SDL_AddTimer(
        Uint32(seconds * 1000),
        [](Uint32, void*) -> Uint32 {
          SDL_Event e{};
          e.type = SDL_USEREVENT;
          SDL_PushEvent(&e);
          return 0;
        },
        nullptr);
    long steps0 = app.Steps(), drawn0 = app.DrawnFrames();
    while (std::chrono::steady_clock::now() < end) app.Tick(true);
    SDL_RemoveTimer(timer);
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.counters["cpu_percent"] = 100.0 * (CpuSeconds() - cpu0) / wall;
    state.counters["steps"] = double(app.Steps() - steps0);
    state.counters["drawn"] = double(app.DrawnFrames() - drawn0);
  }
}
BENCHMARK(BM_IdleWindowCpu)->Iterations(1)->Unit(benchmark::kSecond);

// The game's own settings and a script for it, in a folder of their own.
struct GameFolder {
  std::filesystem::path path;
  GameFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "amourette-bench-XXXXXX");
    path = mkdtemp(pattern.data()) ? pattern : "";
  }
  ~GameFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::string Script(const std::string& name, const std::string& text) const {
    std::ofstream(path / name) << text;
    return (path / name).string();
  }
  std::string Data() const { return (path / "data").string(); }
};

// The game binary: this build's, or AMOURETTE_BENCH_GAME (another build, to compare with).
std::string GameBinary() {
  const char* other = std::getenv("AMOURETTE_BENCH_GAME");
  return other && *other ? other : AMOURETTE_GAME_BINARY;
}

// The game at its first chapter in a window, playing a script.
std::vector<std::string> ChapterArguments(const GameFolder& folder, const std::string& script) {
  return {"--chapter", "1", "--data-dir", folder.Data(), "--script", script};
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// From starting the game to its first frame on screen (the first chapter's first scene; the
// script's first command runs once that frame is shown). The settings exist, as on every start
// but the very first.
void BM_GameStartToFirstFrame(benchmark::State& state) {
  GameFolder folder;
  std::string script = folder.Script("start", "scene\nquit\n");
  bench_support::GameProcess(GameBinary(), ChapterArguments(folder, script)).Wait();
  std::vector<double> times, cpu, uncontended;
  for (auto _ : state) {
    bench_support::GameProcess game(GameBinary(), ChapterArguments(folder, script));
    if (!game.ReadUntil("scene ", 30)) {
      state.SkipWithError("the game showed no frame");
      return;
    }
    double wall = game.Elapsed();
    times.push_back(wall * 1000);
    cpu.push_back(game.ProcessCpuSeconds() * 1000);
    uncontended.push_back((wall - game.MainThreadWaitSeconds()) * 1000);
    game.Wait();
  }
  state.counters["median_ms"] = Median(times);
  state.counters["best_ms"] = *std::min_element(times.begin(), times.end());
  // The processor time it took, all threads; and the wall time less the time its main thread
  // stood waiting for a core another program had: a busy machine stretches the wall time.
  state.counters["cpu_median_ms"] = Median(cpu);
  state.counters["uncontended_median_ms"] = Median(uncontended);
}
BENCHMARK(BM_GameStartToFirstFrame)->Iterations(7)->Unit(benchmark::kMillisecond);

// The game on the real clock: the share of one core it takes (and the X server with it) while
// the narrator's first line types, while the player's figure speaks the sixth (on the stage
// for the second time, so its pictures are made), and while nothing moves; its memory once
// the first line is typed.
void BM_GameWhileALineTypes(benchmark::State& state) {
  GameFolder folder;
  const std::string next = "tap Canvas/Panel/Talk/TexBoxPlace/ButtonNext\n";
  std::string script = folder.Script(
      "typing",
      // The first line types from about 0.5 s to 2.1 s.
      "wait 0.8\ntime\nwait 1.2\ntime\n"
      // Typed: only the figures breathe.
      "wait 1.5\ntime\nwait 2\ntime\n" +
          next + "wait 3\n" + next + "wait 2.5\n" + next + "wait 2\n" + next + "wait 2.5\n" + next +
          // "I'm up, Mom. Mostly. How was the night shift?" types from about 0.25 s to 1.6 s.
          "wait 0.3\ntime\nwait 1\ntime\nquit\n");
  pid_t server = bench_support::DisplayServerPid();
  for (auto _ : state) {
    bench_support::GameProcess game(GameBinary(), ChapterArguments(folder, script));
    struct Mark {
      double wall, cpu, serverCpu;
    };
    std::vector<Mark> marks;
    bench_support::ResidentMemory typed;
    while (marks.size() < 6) {
      if (!game.ReadUntil("time ", 60)) {
        state.SkipWithError("the script did not run to its end");
        return;
      }
      marks.push_back(
          {game.Elapsed(), game.CpuSeconds(), server ? bench_support::ReadCpuSeconds(server) : 0});
      if (marks.size() == 3) typed = game.Memory();
    }
    game.Wait();
    auto share = [&](size_t from, double Mark::*cpu) {
      return 100 * (marks[from + 1].*cpu - marks[from].*cpu) /
             (marks[from + 1].wall - marks[from].wall);
    };
    state.counters["typing_cpu_percent"] = share(0, &Mark::cpu);
    state.counters["figure_typing_cpu_percent"] = share(4, &Mark::cpu);
    state.counters["still_cpu_percent"] = share(2, &Mark::cpu);
    if (server) state.counters["typing_xserver_cpu_percent"] = share(0, &Mark::serverCpu);
    state.counters["first_line_rss_mb"] = typed.total;
    state.counters["first_line_anon_mb"] = typed.anonymous;
    state.counters["first_line_libraries_mb"] = typed.libraries;
  }
}
BENCHMARK(BM_GameWhileALineTypes)->Iterations(1)->Unit(benchmark::kSecond);

// The whole first chapter played in the window on the virtual clock (every frame drawn, none
// waited for), a restless reader tapping on: resident memory after the first line, at every
// scene change and in the end-of-chapter menu.
void BM_GameChapterMemory(benchmark::State& state) {
  GameFolder folder;
  std::string reader;
  for (int i = 0; i < 400; ++i)
    reader +=
        "wait 2.5\n"
        "tap Canvas/Panel/Talk/ChoiceserHairClothes/Buttons/Option0\nwait 1\n"
        "tap Canvas/Panel/Talk/ChoiceserHairClothes/OK\n"
        "tap Canvas/Panel/Talk/Choiceser/Buttons/Answer0\n"
        "tap Canvas/Panel/Talk/TexBoxPlace/ButtonNext\n"
        "scene\n";
  std::string script = folder.Script("chapter", "wait 3\ntime\n" + reader);
  std::vector<std::string> args = ChapterArguments(folder, script);
  args.push_back("--virtual-clock");
  for (auto _ : state) {
    bench_support::GameProcess game(GameBinary(), args);
    if (!game.ReadUntil("time ", 60)) {
      state.SkipWithError("the game did not start");
      return;
    }
    double firstLine = game.Memory().total, peak = firstLine, start = game.Elapsed();
    std::string scene;
    int scenes = 0;
    while (scene != "EndMenu") {
      std::optional<std::string> line = game.ReadUntil("scene ", 120);
      if (!line) {
        state.SkipWithError("the chapter did not reach its end");
        return;
      }
      std::string now = line->substr(6, line->find(' ', 6) - 6);
      if (now == scene) continue;
      scene = now;
      ++scenes;
      peak = std::max(peak, game.Memory().total);
    }
    bench_support::ResidentMemory end = game.Memory();
    state.counters["first_line_rss_mb"] = firstLine;
    state.counters["peak_rss_mb"] = std::max(peak, end.total);
    state.counters["chapter_end_rss_mb"] = end.total;
    state.counters["chapter_end_anon_mb"] = end.anonymous;
    state.counters["scenes"] = scenes;
    state.counters["chapter_seconds"] = game.Elapsed() - start;
  }
}
BENCHMARK(BM_GameChapterMemory)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) { return bench_support::DesktopBenchMain(argc, argv); }
