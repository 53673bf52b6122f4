#include "engine/sdl/DesktopHost.h"

#include <SDL.h>

#include "engine/host/HostOptions.h"
#include "engine/sdl/DesktopApp.h"
#include "engine/sdl/SdlSession.h"

namespace engine::sdl {

bool CanOpenWindow() {
  SdlSession session(SdlSession::Parts::VideoOnly);
  if (!session.Ok()) return false;
  SDL_Window* w = SDL_CreateWindow("Amourette", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                   16, 16, SDL_WINDOW_HIDDEN);
  if (w) SDL_DestroyWindow(w);
  return w != nullptr;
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
