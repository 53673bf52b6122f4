#pragma once

// The main of the desktop benchmarks: they open windows, so without a display they run again
// under a virtual one.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace bench_support {

inline int DesktopBenchMain(int argc, char** argv) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") &&
      !std::getenv("AMOURETTE_NO_XVFB")) {
    setenv("AMOURETTE_NO_XVFB", "1", 1);
    // A random first server number keeps parallel runs from racing for one display.
    std::string first = std::to_string(200 + getpid() % 600);
    std::vector<char*> args = {const_cast<char*>("xvfb-run"),
                               const_cast<char*>("-a"),
                               const_cast<char*>("-n"),
                               first.data(),
                               const_cast<char*>("-s"),
                               const_cast<char*>("-screen 0 1280x1024x24 -nolisten tcp -noreset")};
    for (int i = 0; i < argc; ++i) args.push_back(argv[i]);
    args.push_back(nullptr);
    execvp("xvfb-run", args.data());
  }
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench_support
