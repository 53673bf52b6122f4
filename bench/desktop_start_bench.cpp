// A player's start, measured from outside as the system sees it: from starting the game binary
// to the main menu on the screen and to the main menu taking a touch, headless and in a window,
// and the memory the game holds in the main menu. The loading screen's two timed waits are
// left out by running it with them set to nothing (a copy of its scene laid over the built-in
// one), so what is measured is the game's own work: loading, the loading screen's load of the
// main menu, and the main menu's way in. Opens real windows: under xvfb-run when there is no
// display.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "bench/DesktopMain.h"
#include "bench/GameProcess.h"

namespace {

namespace fs = std::filesystem;

// The game's settings, its script (a pipe the bench writes commands into as it goes) and the
// loading scene without its waits, in a folder of their own.
struct StartFolder {
  fs::path path;
  StartFolder() {
    std::string pattern = (fs::temp_directory_path() / "amourette-start-XXXXXX");
    path = mkdtemp(pattern.data()) ? pattern : "";
    std::ifstream in(fs::path(AMOURETTE_RESOURCES_DIR) / "Scenes/Loading.scene");
    std::stringstream scene;
    scene << in.rdbuf();
    fs::create_directories(path / "overlay/Scenes");
    std::ofstream(path / "overlay/Scenes/Loading.scene") << std::regex_replace(
        scene.str(), std::regex("(warmUpTime|startAdTimeShort)=\"[^\"]*\""), "$1=\"0\"");
    std::ofstream(path / "first.txt") << "wait 1\n";
    // The window asks the consent question at the very first start.
    std::ofstream(path / "first-window.txt") << "wait 1\ntap NativeOverlay/Dialog/Yes\nwait 0.1\n";
    mkfifo((path / "commands").c_str(), 0600);
  }
  ~StartFolder() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  std::vector<std::string> Arguments(bool window, const char* script) const {
    std::vector<std::string> args{"--data-dir",  (path / "data").string(),
                                  "--resources", (path / "overlay").string(),
                                  "--script",    (path / script).string()};
    if (!window) args.insert(args.begin(), "--headless");
    return args;
  }
};

// Commands into the game's script pipe, once the game has opened it; -1 when it never does.
int OpenCommands(const fs::path& pipe) {
  for (int i = 0; i < 3000; ++i) {
    int fd = open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) return fd;
    usleep(1000);
  }
  return -1;
}

bool Send(int fd, const std::string& commands) {
  return write(fd, commands.data(), commands.size()) == static_cast<ssize_t>(commands.size());
}

std::string GameBinary() {
  const char* other = std::getenv("AMOURETTE_BENCH_GAME");
  return other && *other ? other : AMOURETTE_GAME_BINARY;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

struct StartTimes {
  double shown = 0;        // seconds to the first frame that drew the main menu
  double interactive = 0;  // seconds to the frame in which its play button took a touch
  double shownCpu = 0;     // processor seconds the game had used by then, all threads
  double shownWait = 0;    // seconds its main thread had stood waiting for a core by then
  double peakMegabytes = 0;
  bool ok = false;
};

// One frame, then what is on the screen.
std::optional<std::string> Frame(bench_support::GameProcess& game, int commands,
                                 const std::string& before = "") {
  if (!Send(commands, before + "frames 1\ndump\ntime\n")) return std::nullopt;
  std::string screen;
  while (std::optional<std::string> line = game.ReadLine(30)) {
    if (line->starts_with("time ")) return screen;
    screen += *line + "\n";
  }
  return std::nullopt;
}

// Frame by frame: the dump after the frame that switched to the main menu lists it already,
// the next frame is the first to draw it. From then on each frame tries the play button, which
// takes a touch once the main menu rests open, and opens the chapters screen.
StartTimes MeasureStart(const StartFolder& folder, bool window) {
  StartTimes t;
  bench_support::GameProcess game(GameBinary(), folder.Arguments(window, "commands"));
  int commands = OpenCommands(folder.path / "commands");
  if (commands < 0) return t;
  int menuFrames = 0;
  for (int frame = 0; frame < 600 && !t.ok; ++frame) {
    const bool trying = menuFrames >= 2;
    std::optional<std::string> screen =
        Frame(game, commands, trying ? "tap Canvas/MainMenu/ButtonPlay\n" : "");
    if (!screen) break;
    if (screen->find("Canvas/MainMenu/ButtonPlay ") != std::string::npos && ++menuFrames == 2) {
      t.shown = game.Elapsed();
      t.shownCpu = game.CpuSeconds();
      t.shownWait = game.MainThreadWaitSeconds();
    }
    if (trying && screen->find("Canvas/Chapters/") != std::string::npos) {
      t.interactive = game.Elapsed();
      t.ok = true;
    }
  }
  if (t.ok) {
    // The main menu half a second on, its chapter row filled: what it holds while the player
    // looks.
    for (int i = 0; i < 5; ++i) {
      for (int frame = 0; frame < 6; ++frame)
        if (!Frame(game, commands)) break;
      t.peakMegabytes = std::max(t.peakMegabytes, game.Memory().total);
    }
  }
  Send(commands, "quit\n");
  close(commands);
  game.Wait();
  return t;
}

void StartToMainMenu(benchmark::State& state, bool window) {
  StartFolder folder;
  // The settings exist, as on every start but the very first (which opens the language screen,
  // and in a window asks about consent).
  bench_support::GameProcess(GameBinary(),
                             folder.Arguments(window, window ? "first-window.txt" : "first.txt"))
      .Wait();
  std::vector<double> shown, interactive, memory, cpu, uncontended;
  for (auto _ : state) {
    StartTimes t = MeasureStart(folder, window);
    if (!t.ok) {
      state.SkipWithError("the main menu did not come");
      return;
    }
    shown.push_back(t.shown * 1000);
    cpu.push_back(t.shownCpu * 1000);
    uncontended.push_back((t.shown - t.shownWait) * 1000);
    interactive.push_back(t.interactive * 1000);
    memory.push_back(t.peakMegabytes);
  }
  state.counters["menu_shown_median_ms"] = Median(shown);
  state.counters["menu_shown_best_ms"] = *std::min_element(shown.begin(), shown.end());
  // The processor time it took: what a busy machine stretches the wall time of.
  state.counters["menu_shown_cpu_median_ms"] = Median(cpu);
  // The wall time less the time the main thread stood waiting for a core another program had.
  state.counters["menu_shown_uncontended_median_ms"] = Median(uncontended);
  // The title screen fades in over 0.3 s before its buttons take a touch.
  state.counters["interactive_median_ms"] = Median(interactive);
  state.counters["main_menu_peak_rss_mb"] = *std::max_element(memory.begin(), memory.end());
}

void BM_StartToMainMenuHeadless(benchmark::State& state) { StartToMainMenu(state, false); }
BENCHMARK(BM_StartToMainMenuHeadless)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_StartToMainMenuInAWindow(benchmark::State& state) { StartToMainMenu(state, true); }
BENCHMARK(BM_StartToMainMenuInAWindow)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench_support::DesktopBenchMain(argc, argv); }
