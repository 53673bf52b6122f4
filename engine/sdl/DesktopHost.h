#pragma once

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
// window can be opened (0) or not (1).
int RunDesktop(World& world, const HostOptions& options);
int RunDesktop(World& world, const DesktopOptions& options);

// Whether a window can be opened here (a display is there and SDL can use it).
bool CanOpenWindow();

}  // namespace engine::sdl
