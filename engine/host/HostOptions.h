#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// Who draws a window's frames.
enum class Renderer {
  Automatic,  // the graphics card where the display has one, else the software compositor
  GraphicsCard,
  Software,
};

// What the game binary was asked to do on its command line. Both hosts read it: the headless
// host (scripted play) and the desktop host (engine::sdl::RunDesktop).
struct HostOptions {
  // Run without a window, reading commands from the script (or standard input).
  bool headless = false;
  // --text: play without a window as text, for a player at a terminal (implies headless).
  bool text = false;
  // --has-window: only find out whether a window can be shown. RunDesktop, given this, opens
  // nothing lasting and returns 0 when the desktop backend can open a display, 1 otherwise.
  bool probeWindowOnly = false;
  // The game's data folder (settings store, shared pictures); empty: the platform's own.
  std::filesystem::path dataDir;
  // A resource folder laid over the built-in one; empty: the built-in one alone.
  std::filesystem::path resourcesDir;
  // The headless command script; empty: standard input.
  std::filesystem::path script;
  // Frames per second of the headless virtual clock.
  int fps = 60;
  // --virtual-clock: a script in a window plays on the virtual clock too, each frame drawn at
  // once rather than when the display asks for one.
  bool virtualClock = false;
  // --watch: re-read the story, scene, language, prefab and animator files when they change
  // on disk, and restart the scene being read (for authors).
  bool watch = false;
  // --chapter N: a development start that opens chapter N (1 is the first) of the story at
  // once, as if its entry had been pressed in the main menu. 0: the normal start.
  int chapter = 0;

  // --renderer auto|gpu|software.
  Renderer renderer = Renderer::Automatic;
  // Desktop window size in screen pixels (--window WxH).
  int windowWidth = 540;
  int windowHeight = 960;
  // --screenshot FILE --after SECONDS: write a PNG of the window after that much game time,
  // then quit. Empty: no screenshot.
  std::filesystem::path screenshot;
  double screenshotAfter = 0;
};

// The result of reading the command line: the options, or --help, or what was wrong.
struct HostCommandLine {
  HostOptions options;
  bool showHelp = false;
  std::string error;  // empty when the command line is fine
};

// Reads the arguments after the program name.
HostCommandLine ParseHostOptions(const std::vector<std::string>& args);

// The --help text.
std::string HostUsage(const std::string& program);

}  // namespace engine
