#include "engine/sdl/Window.h"

#include <SDL.h>

namespace engine::sdl {

Window::Window(const WindowSettings& s) {
  window = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                            s.width, s.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return;
  }
  // The GLES2 renderer batches better than the desktop GL one (half the frame time with a
  // software rasteriser); SDL falls back to the others where it is missing, and the
  // SDL_RENDER_DRIVER variable still decides when set.
  SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "opengles2", SDL_HINT_DEFAULT);
  Uint32 flags = SDL_RENDERER_ACCELERATED | (s.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  renderer = SDL_CreateRenderer(window, -1, flags);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, s.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  if (!renderer) {
    error = std::string("cannot draw in the window: ") + SDL_GetError();
    return;
  }
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  Refresh();
}

Window::~Window() {
  if (renderer) SDL_DestroyRenderer(renderer);
  if (window) SDL_DestroyWindow(window);
}

unsigned Window::Id() const { return window ? SDL_GetWindowID(window) : 0; }

bool Window::Refresh() {
  int w = 0, h = 0, points = 0, pointsHigh = 0;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  SDL_GetWindowSize(window, &points, &pointsHigh);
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
  if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0 && mode.refresh_rate > 0)
    return 1.0 / mode.refresh_rate;
  return 1.0 / 60;
}

}  // namespace engine::sdl
