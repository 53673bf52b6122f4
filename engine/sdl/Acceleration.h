#pragma once

struct SDL_Window;

namespace engine::sdl {

// Whether the window's display draws with a graphics card. On X11 that is when the server
// offers direct rendering to one (DRI3, DRI2, or NVIDIA's own); without it, as on a virtual
// display or a machine without graphics drivers, OpenGL would be emulated on the processor.
// LIBGL_ALWAYS_SOFTWARE says no; other window systems are taken to have one.
bool DisplayHasGraphicsCard(SDL_Window* window);

}  // namespace engine::sdl
