#pragma once

#include <iosfwd>

#include "engine/sdl/DesktopOptions.h"

namespace engine {
class World;
struct HostOptions;
}  // namespace engine

namespace engine::sdl {

// Runs the world in a desktop window (SDL2) until the player closes it or the game quits.
// The world arrives set up (resources, settings, components registered, first scene asked
// for); the window, drawing, input, sound and frame pacing are this function's. Returns the
// process exit code: 0 after a clean quit, 1 when no window could be opened or a screenshot
// could not be written. With HostOptions::probeWindowOnly it only finds out whether a
// window can be opened (0) or not (1). Given a command script, the window plays it instead
// (RunDesktopScript, writing to standard output and error).
int RunDesktop(World& world, const HostOptions& options, std::istream* script = nullptr);

// Plays a command script in the window as the headless host would, on the real clock or, with
// HostOptions::virtualClock, on the headless host's virtual one, each frame drawn; the window
// closes at its end. The exit code is the script's (1 when a command failed), or 1 when no
// window could be opened.
int RunDesktopScript(World& world, const HostOptions& options, std::istream& script,
                     std::ostream& out, std::ostream& err);
int RunDesktop(World& world, const DesktopOptions& options);

// Whether a window can be opened here (a display is there and SDL can use it).
bool CanOpenWindow();

}  // namespace engine::sdl
