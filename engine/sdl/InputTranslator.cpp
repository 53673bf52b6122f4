/*
 * Sorts SDL events into two outputs: pointer, key and text events queued on the game's input, and
 * flags in HostEvents for the host loop. Mouse and finger positions are first brought to window
 * pixels and then through the window's view to canvas coordinates. The held flags outlast a single
 * call and make sure that one pointer at a time, mouse or finger, goes through a whole press, move
 * and release.
 */
#include "engine/sdl/InputTranslator.h"

#include <SDL.h>

#include "engine/core/Input.h"
#include "engine/sdl/Window.h"

namespace engine::sdl {
namespace {

std::optional<Key> KeyOf(SDL_Keycode code) {
  switch (code) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return Key::Back;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Enter;
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    case SDLK_SPACE:
      return Key::Space;
    default:
      return std::nullopt;
  }
}

// SDL gives mouse positions in window points, while the view expects pixels. At 2 pixels a point,
// (100, 50) becomes (200, 100) before the canvas mapping.
Vec2 FromPoints(const Window& w, int x, int y) {
  float k = w.PixelsPerPoint();
  return w.View().ToCanvas({x * k, y * k});
}

// Finger positions run from 0 to 1 across the window, so x = 0.5 on an output 1080 wide is pixel
// 540.
Vec2 FromFinger(const Window& w, float x, float y) {
  return w.View().ToCanvas({x * w.OutputWidth(), y * w.OutputHeight()});
}

}  // namespace

// The kind is a PointerEvent::Kind passed as an int, which lets the header do with a forward
// declaration of Input.
void InputTranslator::Pointer(Input& input, int kind, Vec2 p) {
  input.QueuePointer({static_cast<PointerEvent::Kind>(kind), p});
}

// Fields of out are set but not reset, so several events can be gathered in one HostEvents. For
// paused the last event wins, and it stays empty when none concerned it.
void InputTranslator::Translate(const SDL_Event& e, const Window& window, Input& input,
                                HostEvents& out) {
  using K = PointerEvent::Kind;
  switch (e.type) {
    case SDL_QUIT:
      out.quit = true;
      break;
    case SDL_WINDOWEVENT:
      if (e.window.windowID != window.Id()) break;
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          out.quit = true;
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          out.paused = true;
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          out.paused = false;
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
          out.resized = out.redraw = true;
          break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
          out.redraw = true;
          break;
        default:
          break;
      }
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      out.paused = true;
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      out.paused = false;
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      out.texturesLost = out.redraw = true;
      break;
    case SDL_MOUSEBUTTONDOWN:
      // SDL also reports touches as mouse events under this id; taking both would press twice for
      // one tap.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || fingerHeld)
        break;
      mouseHeld = true;
      Pointer(input, int(K::Down), FromPoints(window, e.button.x, e.button.y));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseHeld) break;
      Pointer(input, int(K::Move), FromPoints(window, e.motion.x, e.motion.y));
      break;
    case SDL_MOUSEBUTTONUP:
      // A press that was turned down, as while a finger is held, left mouseHeld false, so its
      // release is dropped too and no Up comes without a Down.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseHeld)
        break;
      mouseHeld = false;
      Pointer(input, int(K::Up), FromPoints(window, e.button.x, e.button.y));
      break;
    case SDL_FINGERDOWN:
      if (fingerHeld || mouseHeld) break;  // one pointer at a time, as the game expects
      fingerHeld = true;
      // Remembered so that moves and lifts of other fingers are told apart and ignored.
      finger = e.tfinger.fingerId;
      Pointer(input, int(K::Down), FromFinger(window, e.tfinger.x, e.tfinger.y));
      break;
    case SDL_FINGERMOTION:
      if (!fingerHeld || e.tfinger.fingerId != finger) break;
      Pointer(input, int(K::Move), FromFinger(window, e.tfinger.x, e.tfinger.y));
      break;
    case SDL_FINGERUP:
      if (!fingerHeld || e.tfinger.fingerId != finger) break;
      fingerHeld = false;
      Pointer(input, int(K::Up), FromFinger(window, e.tfinger.x, e.tfinger.y));
      break;
    case SDL_KEYDOWN:
      if (auto key = KeyOf(e.key.keysym.sym)) {
        // Repeats of the other keys are dropped: holding Enter counts as one press.
        if (!e.key.repeat) {
          input.QueueKeyDown(*key);
        } else if (*key == Key::Backspace || *key == Key::Left || *key == Key::Right) {
          // Held keys that edit text repeat: each repeat is a fresh press.
          input.QueueKeyUp(*key);
          input.QueueKeyDown(*key);
        }
      }
      break;
    case SDL_KEYUP:
      if (auto key = KeyOf(e.key.keysym.sym)) input.QueueKeyUp(*key);
      break;
    case SDL_TEXTINPUT:
      input.QueueText(e.text.text);
      break;
    default:
      break;
  }
}

}  // namespace engine::sdl
