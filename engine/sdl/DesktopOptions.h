#pragma once

#include <filesystem>
#include <vector>

#include "engine/host/HostOptions.h"

namespace engine::sdl {

// How the desktop host runs: the window and the test and picture-taking switches.
struct DesktopOptions {
  int windowWidth = 540;  // window points
  int windowHeight = 960;
  bool vsync = true;
  Renderer renderer = Renderer::Automatic;
  // Frames follow one another as fast as they can while something moves (benchmarks).
  bool paced = true;
  // Each frame moves game time on by this many seconds, whatever the real clock says (a
  // script on a virtual clock); 0: game time follows the real clock.
  double fixedStep = 0;
  // The focus is left alone: frames go on when another window has it (scripts, pictures).
  bool ignoreFocus = false;
  // Write a PNG of the window once this much game time has passed, then quit.
  std::filesystem::path screenshot;
  double screenshotAfter = 0;
  // Font files for text whose font is missing or lacks letters; empty: the system's DejaVu
  // Sans and Nanum Gothic.
  std::vector<std::filesystem::path> fallbackFonts;
};

}  // namespace engine::sdl
