#pragma once

#include <string>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

enum class Key { Back, Enter, Backspace, Left, Right, Up, Down, Space };

// One pointer event from the host, in canvas coordinates (reference pixels, y up).
struct PointerEvent {
  enum class Kind { Down, Move, Up };
  Kind kind = Kind::Down;
  Vec2 position;
};

// Input as the game reads it during one frame. Hosts queue events at any time; the world
// applies them at the start of the frame, so "went down" holds for exactly one frame.
class Input {
 public:
  // Host side.
  void QueueKeyDown(Key key);
  void QueueKeyUp(Key key);
  void QueuePointer(PointerEvent e);
  void QueueText(const std::string& utf8);
  bool HasQueuedEvents() const;

  // Called by the world at the start of each frame.
  void BeginFrame();

  // Game side.
  bool GetKeyDown(Key key) const;
  bool GetKey(Key key) const;
  bool PointerDown() const { return pointerWentDown; }
  bool PointerUp() const { return pointerWentUp; }
  bool PointerHeld() const { return pointerHeld; }
  Vec2 PointerPosition() const { return pointerPosition; }
  Vec2 PointerDownPosition() const { return pointerDownPosition; }
  // Every pointer event of this frame, in order (a tap is a down and an up in one frame).
  const std::vector<PointerEvent>& PointerEvents() const { return frameEvents; }
  int TouchCount() const { return pointerHeld ? 1 : 0; }
  const std::string& TypedText() const { return typedText; }

 private:
  struct KeyEvent {
    Key key;
    bool down;
  };
  std::vector<KeyEvent> queuedKeys;
  std::vector<PointerEvent> queuedPointer;
  std::string queuedText;

  std::vector<Key> held;
  std::vector<Key> wentDown;
  std::vector<PointerEvent> frameEvents;
  bool pointerWentDown = false;
  bool pointerWentUp = false;
  bool pointerHeld = false;
  Vec2 pointerPosition;
  Vec2 pointerDownPosition;
  std::string typedText;
};

}  // namespace engine
