#pragma once

#include <memory>
#include <string>

#include "engine/host/HostOptions.h"
#include "engine/sdl/CanvasView.h"
#include "engine/sdl/Surface.h"

struct SDL_Window;

namespace engine::sdl {

struct WindowSettings {
  std::string title = "Amourette";
  int width = 540;  // window points; a phone's portrait shape
  int height = 960;
  bool vsync = true;
  Renderer renderer = Renderer::Automatic;
};

// The game's window and the surface its frames are drawn on: resizable, high-DPI aware; the
// reference canvas is scaled into it and letterboxed (CanvasView).
class Window {
 public:
  explicit Window(const WindowSettings& settings);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  bool Ok() const { return surface != nullptr; }
  const std::string& Error() const { return error; }
  SDL_Window* Handle() const { return window; }
  Surface& GetSurface() const { return *surface; }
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
  std::unique_ptr<Surface> surface;
  std::string error;
  CanvasView view;
  int outputWidth = 0, outputHeight = 0;
  float pixelsPerPoint = 1;
};

}  // namespace engine::sdl
