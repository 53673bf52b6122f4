#pragma once

#include <SDL.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/sdl/DesktopApp.h"
#include "engine/sdl/Window.h"

namespace sdl_testing {

// A component that writes what the game sees into a journal: pauses, the back key, pointer
// presses (in canvas coordinates) and typed text.
class Watcher : public engine::Component {
 public:
  std::vector<std::string>* journal = nullptr;
  int updates = 0;

  void Update() override {
    ++updates;
    engine::Input& in = GetWorld().GetInput();
    if (in.GetKeyDown(engine::Key::Back)) Note("Back");
    for (const engine::PointerEvent& e : in.PointerEvents()) {
      const char* kind = e.kind == engine::PointerEvent::Kind::Down ? "Down"
                         : e.kind == engine::PointerEvent::Kind::Up ? "Up"
                                                                    : "Move";
      Note(std::string(kind) + " " + std::to_string(int(e.position.x + 0.5f)) + " " +
           std::to_string(int(e.position.y + 0.5f)));
    }
    if (!in.TypedText().empty()) Note("Typed " + in.TypedText());
  }
  void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
  void Note(const std::string& s) {
    if (journal) journal->push_back(s);
  }
};

// Runs ticks of the app without waiting until done() or the time is up; false on time-out.
inline bool TickUntil(engine::sdl::DesktopApp& app, const std::function<bool()>& done,
                      double seconds = 5) {
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) {
    if (done()) return true;
    app.Tick(false);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return done();
}

// Window events name the window they are for.
inline void PushWindowEvent(const engine::sdl::DesktopApp& app, Uint8 event) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = event;
  e.window.windowID = app.GetWindow().Id();
  SDL_PushEvent(&e);
}

inline void PushMouseButton(const engine::sdl::DesktopApp& app, bool down, int x, int y) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.windowID = app.GetWindow().Id();
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  e.button.x = x;
  e.button.y = y;
  SDL_PushEvent(&e);
}

inline void PushKey(SDL_Keycode key, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = key;
  SDL_PushEvent(&e);
}

}  // namespace sdl_testing
