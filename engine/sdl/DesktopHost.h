#pragma once

namespace engine {
class World;
struct HostOptions;
}  // namespace engine

namespace engine::sdl {

// Runs the world in a desktop window (SDL2) until the player closes it or the game quits.
// The world arrives set up (resources, settings, components registered, first scene asked
// for); the window, drawing, input, sound and frame pacing are this function's. Returns the
// process exit code: 0 after a clean quit, 1 when no window could be opened.
int RunDesktop(World& world, const HostOptions& options);

}  // namespace engine::sdl
