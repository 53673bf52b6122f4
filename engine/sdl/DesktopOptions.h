#pragma once

#include <filesystem>
#include <vector>

namespace engine::sdl {

// How the desktop host runs: the window and the test and picture-taking switches.
struct DesktopOptions {
  int windowWidth = 540;  // window points
  int windowHeight = 960;
  bool vsync = true;
  // Frames follow one another as fast as they can while something moves (benchmarks).
  bool paced = true;
  // Write a PNG of the window once this much game time has passed, then quit.
  std::filesystem::path screenshot;
  double screenshotAfter = 0;
  // Font files for text whose font is missing or lacks letters; empty: the system's DejaVu
  // Sans and Nanum Gothic.
  std::vector<std::filesystem::path> fallbackFonts;
};

}  // namespace engine::sdl
