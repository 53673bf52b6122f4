/*
 * Runs a world in a window, either freely or driven by a command script. Host options are first
 * reduced to desktop options, then the app has to open before the native side is put in place, so
 * a failed open returns 1 with the world's native side untouched. In a script run HeadlessHost
 * plays the commands and gets its frames through WindowFrames, which hands each request to the
 * app's own loop.
 */
#include "engine/sdl/DesktopHost.h"

#include <SDL.h>

#include <iostream>

#include "engine/host/FrameDriver.h"
#include "engine/host/HeadlessHost.h"
#include "engine/host/HostOptions.h"
#include "engine/sdl/DesktopApp.h"
#include "engine/sdl/SdlSession.h"
#ifndef __EMSCRIPTEN__
#include "engine/host/DesktopNativeSide.h"
#include "engine/sdl/DesktopNative.h"
#endif

namespace engine::sdl {
namespace {

// A script's frames, run by the window's loop.
class WindowFrames : public FrameDriver {
 public:
  explicit WindowFrames(DesktopApp& app) : app(app) {}
  void RunFrames(long count) override { app.RunFrames(count); }
  void RunFor(double seconds) override { app.RunFor(seconds); }
  bool Ended() const override { return app.Ended(); }

 private:
  DesktopApp& app;
};

DesktopOptions DesktopOptionsOf(const HostOptions& options) {
  DesktopOptions desktop;
  desktop.windowWidth = options.windowWidth;
  desktop.windowHeight = options.windowHeight;
  desktop.renderer = options.renderer;
  desktop.screenshot = options.screenshot;
  desktop.screenshotAfter = options.screenshotAfter;
  return desktop;
}

// The desktop's native side in place of the recording one, pumped by the window's loop.
void UseNativeSide(World& world, DesktopApp& app) {
#ifndef __EMSCRIPTEN__
  std::shared_ptr<DesktopNativeSide> native = UseDesktopNativeSide(world);
  // The pump holds a shared pointer, so the native side lives at least as long as the app keeps
  // the pump.
  app.SetNativePump([native] { return native->Pump(); });
#endif
}

}  // namespace

bool CanOpenWindow() {
  SdlSession session(SdlSession::Parts::VideoOnly);
  if (!session.Ok()) return false;
  // A hidden window is enough to learn the answer, and it is destroyed before the session goes out
  // of scope.
  SDL_Window* w = SDL_CreateWindow("Amourette", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                   16, 16, SDL_WINDOW_HIDDEN);
  if (w) SDL_DestroyWindow(w);
  return w != nullptr;
}

int RunDesktop(World& world, const DesktopOptions& options) {
  DesktopApp app(world, options);
  if (!app.Open()) return 1;
  UseNativeSide(world, app);
  return app.Run();
}

int RunDesktop(World& world, const HostOptions& options, std::istream* script) {
  if (options.probeWindowOnly) return CanOpenWindow() ? 0 : 1;
  if (script) return RunDesktopScript(world, options, *script, std::cout, std::cerr);
  return RunDesktop(world, DesktopOptionsOf(options));
}

int RunDesktopScript(World& world, const HostOptions& options, std::istream& script,
                     std::ostream& out, std::ostream& err) {
  DesktopOptions desktop = DesktopOptionsOf(options);
  // A script plays on whatever the focus does; on a virtual clock, without waiting for the
  // display.
  desktop.ignoreFocus = true;
  if (options.virtualClock) {
    // Needs fps above zero. At 50 fps each step is 0.02 s of game time, so running for 1 s becomes
    // 50 steps, taken without sleeping between them.
    desktop.fixedStep = 1.0 / options.fps;
    desktop.vsync = false;
    desktop.paced = false;
  }
  DesktopApp app(world, desktop);
  if (!app.Open()) return 1;
  UseNativeSide(world, app);
  // Keeps a reference to app, so it has to be declared after it.
  WindowFrames frames(app);
  HeadlessHost host(world, frames, options.fps, out, err);
  return host.Run(script, false);
}

}  // namespace engine::sdl
