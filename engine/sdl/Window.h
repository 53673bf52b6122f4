#pragma once

#include <string>

#include "engine/sdl/CanvasView.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine::sdl {

struct WindowSettings {
  std::string title = "Amourette";
  int width = 540;  // window points; a phone's portrait shape
  int height = 960;
  bool vsync = true;
};

// The game's window and its renderer: resizable, high-DPI aware; the reference canvas is
// scaled into it and letterboxed (CanvasView).
class Window {
 public:
  explicit Window(const WindowSettings& settings);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  bool Ok() const { return renderer != nullptr; }
  const std::string& Error() const { return error; }
  SDL_Window* Handle() const { return window; }
  SDL_Renderer* Renderer() const { return renderer; }
  unsigned Id() const;

  // Reads the drawable size again (after a resize or a move to a screen of another density).
  // True when the view changed.
  bool Refresh();
  const CanvasView& View() const { return view; }
  int OutputWidth() const { return outputWidth; }
  int OutputHeight() const { return outputHeight; }
  // Output pixels per window point (2 on a typical high-DPI screen).
  float PixelsPerPoint() const { return pixelsPerPoint; }
  // Seconds between two display refreshes.
  double RefreshInterval() const;

 private:
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::string error;
  CanvasView view;
  int outputWidth = 0, outputHeight = 0;
  float pixelsPerPoint = 1;
};

}  // namespace engine::sdl
