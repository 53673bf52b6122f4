/*
 * Opens the SDL window, chooses a graphics card or software surface for it, and derives the canvas
 * view and pixel density from the surface's output size. If construction fails, surface stays
 * null, so Ok has to be checked before Refresh or GetSurface, which both dereference it.
 */
#include "engine/sdl/Window.h"

#include <SDL.h>

#include "engine/sdl/Acceleration.h"
#include "engine/sdl/GpuSurface.h"
#include "engine/sdl/SoftwareSurface.h"

namespace engine::sdl {

Window::Window(const WindowSettings& s) {
  window = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                            s.width, s.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return;
  }
  // SDL_RENDER_DRIVER names one of SDL's renderers: the graphics card's way, then.
  bool card = s.renderer == Renderer::GraphicsCard ||
              (s.renderer == Renderer::Automatic &&
               (SDL_getenv("SDL_RENDER_DRIVER") || DisplayHasGraphicsCard(window)));
  if (card)
    surface = GpuSurface::Create(window, s.vsync, error);
  else
    surface = SoftwareSurface::Create(window, error);
  if (!surface) return;
  Refresh();
}

Window::~Window() {
  // The surface was created on this window and has to go first; left to member destruction, it
  // would outlive the window.
  surface.reset();
  if (window) SDL_DestroyWindow(window);
}

unsigned Window::Id() const { return window ? SDL_GetWindowID(window) : 0; }

bool Window::Refresh() {
  surface->Resized();
  int w = surface->OutputWidth(), h = surface->OutputHeight(), points = 0, pointsHigh = 0;
  SDL_GetWindowSize(window, &points, &pointsHigh);
  // An output 1080 pixels wide over 540 points gives 2; a width of zero points falls back to 1
  // instead of dividing by zero.
  pixelsPerPoint = points > 0 ? float(w) / points : 1.0f;
  CanvasView next(CanvasView::kReferenceSize, w, h);
  bool changed = !(next == view) || w != outputWidth || h != outputHeight;
  view = next;
  outputWidth = w;
  outputHeight = h;
  return changed;
}

double Window::RefreshInterval() const {
  SDL_DisplayMode mode;
  int display = window ? SDL_GetWindowDisplayIndex(window) : 0;
  // A failed display lookup falls back to display 0, and an unknown rate, which SDL reports as 0,
  // to 60 Hz.
  if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0 && mode.refresh_rate > 0)
    return 1.0 / mode.refresh_rate;
  return 1.0 / 60;
}

}  // namespace engine::sdl
