#pragma once

#include <cstdint>
#include <optional>

#include "engine/base/Math.h"

union SDL_Event;

namespace engine {
class Input;
}

namespace engine::sdl {

class Window;

// What an event means for the host itself, beside the game's input.
struct HostEvents {
  bool quit = false;           // the window was closed
  bool redraw = false;         // the window must be drawn again (exposed, resized)
  bool resized = false;        // the drawable size may have changed
  bool texturesLost = false;   // the renderer lost its textures
  std::optional<bool> paused;  // focus lost (true) or regained (false)
};

// Turns SDL events into the game's input: the left mouse button and the first finger on a
// touch screen become pointer events in canvas coordinates (a move only while held); Escape
// and the phone's back button are the back key; typed text arrives as text.
class InputTranslator {
 public:
  void Translate(const SDL_Event& event, const Window& window, Input& input, HostEvents& out);
  bool PointerHeld() const { return mouseHeld || fingerHeld; }

 private:
  void Pointer(Input& input, int kind, Vec2 canvasPoint);

  bool mouseHeld = false;
  bool fingerHeld = false;
  std::int64_t finger = 0;
};

}  // namespace engine::sdl
