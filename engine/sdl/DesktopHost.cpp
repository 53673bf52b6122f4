#include "engine/sdl/DesktopHost.h"

#include <SDL.h>

#include "engine/host/HostOptions.h"
#include "engine/sdl/DesktopApp.h"

namespace engine::sdl {

bool CanOpenWindow() {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
  SDL_Window* w = SDL_CreateWindow("Amourette", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 16, 16,
                                   SDL_WINDOW_HIDDEN);
  bool ok = w != nullptr;
  if (w) SDL_DestroyWindow(w);
  SDL_Quit();
  return ok;
}

int RunDesktop(World& world, const DesktopOptions& options) {
  DesktopApp app(world, options);
  if (!app.Open()) return 1;
  return app.Run();
}

int RunDesktop(World& world, const HostOptions& options) {
  if (options.probeWindowOnly) return CanOpenWindow() ? 0 : 1;
  DesktopOptions desktop;
  desktop.windowWidth = options.windowWidth;
  desktop.windowHeight = options.windowHeight;
  desktop.screenshot = options.screenshot;
  desktop.screenshotAfter = options.screenshotAfter;
  return RunDesktop(world, desktop);
}

}  // namespace engine::sdl
