#pragma once

#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/core/Component.h"
#include "engine/core/Input.h"

namespace engine {
class EventDispatcher;
class World;
}  // namespace engine

namespace game {

// The input gate. While the service client has switched user input off (an advertisement is
// on screen), the interface's event dispatcher is off, keys and mouse buttons read as not
// pressed and there are no touches. Game code that reads keys (the back key) reads them here
// instead of from the engine. Put it in a scene to get the per-frame copies and key releases.
class Input : public engine::Component {
 public:
  // The values of one world (see engine::WorldState).
  struct Values {
    bool overRideNeeded = false;
    engine::Ref<engine::EventDispatcher> last;  // the dispatcher switched off
    // Copies of the frame's pointer state, taken before any Update.
    engine::Vec2 mousePosition;
    int touchCount = 0;
    std::vector<engine::PointerEvent> touches;
    std::vector<engine::Key> heldLastFrame;
  };
  static Values& Current();

  static bool& overRideNeeded() { return Current().overRideNeeded; }
  static engine::Ref<engine::EventDispatcher>& last() { return Current().last; }
  static engine::Vec2& mousePosition() { return Current().mousePosition; }
  static int& touchCount() { return Current().touchCount; }
  static std::vector<engine::PointerEvent>& touches() { return Current().touches; }

  static void TurnOffUserInteraction(engine::World& world);
  static void TurnOnUserInteraction(engine::World& world);

  static bool GetKey(engine::World& world, engine::Key key);
  static bool GetKeyDown(engine::World& world, engine::Key key);
  // A release is seen against the keys held at the end of the last frame, which the gate in
  // the scene keeps; a press and release within one frame is seen without it.
  static bool GetKeyUp(engine::World& world, engine::Key key);
  // Button 0 is the pointer (the touch); the others are never pressed.
  static bool GetMouseButton(engine::World& world, int button);
  static bool GetMouseButtonDown(engine::World& world, int button);
  static bool GetMouseButtonUp(engine::World& world, int button);

  void EarlyUpdate() override;
  void LateUpdate() override;
};

}  // namespace game
