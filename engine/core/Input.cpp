/*
 * Collects host events in queues and turns them into the state of one frame. BeginFrame plays the
 * queues back in order, updates what is held and empties them, so events queued later wait for the
 * next frame. The getters only read that result.
 */
#include "engine/core/Input.h"

#include <algorithm>

namespace engine {

void Input::QueueKeyDown(Key key) { queuedKeys.push_back({key, true}); }
void Input::QueueKeyUp(Key key) { queuedKeys.push_back({key, false}); }
void Input::QueuePointer(PointerEvent e) { queuedPointer.push_back(e); }
void Input::QueueText(const std::string& utf8) { queuedText += utf8; }

bool Input::HasQueuedEvents() const {
  return !queuedKeys.empty() || !queuedPointer.empty() || !queuedText.empty();
}

void Input::BeginFrame() {
  wentDown.clear();
  for (const KeyEvent& k : queuedKeys) {
    auto it = std::find(held.begin(), held.end(), k.key);
    if (k.down) {
      // A repeated down of a held key is ignored, so it does not count as going down again.
      if (it == held.end()) {
        held.push_back(k.key);
        wentDown.push_back(k.key);
      }
    } else if (it != held.end()) {
      // A key pressed and released within one frame stays in wentDown but not in held: GetKeyDown
      // is true, GetKey false.
      held.erase(it);
    }
  }
  queuedKeys.clear();

  frameEvents = std::move(queuedPointer);
  queuedPointer.clear();
  pointerWentDown = pointerWentUp = false;
  for (const PointerEvent& e : frameEvents) {
    pointerPosition = e.position;
    if (e.kind == PointerEvent::Kind::Down) {
      pointerWentDown = true;
      pointerHeld = true;
      pointerDownPosition = e.position;
    } else if (e.kind == PointerEvent::Kind::Up) {
      pointerWentUp = true;
      pointerHeld = false;
    }
  }

  typedText = std::move(queuedText);
  queuedText.clear();
}

bool Input::GetKeyDown(Key key) const {
  return std::find(wentDown.begin(), wentDown.end(), key) != wentDown.end();
}

bool Input::GetKey(Key key) const { return std::find(held.begin(), held.end(), key) != held.end(); }

}  // namespace engine
