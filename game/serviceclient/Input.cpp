#include "game/serviceclient/Input.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/EventDispatcher.h"

namespace game {

bool Input::overRideNeeded = false;
engine::Ref<engine::EventDispatcher> Input::last;
engine::Vec2 Input::mousePosition;
int Input::touchCount = 0;
std::vector<engine::PointerEvent> Input::touches;
std::vector<engine::Key> Input::heldLastFrame;

namespace {
constexpr engine::Key kKeys[] = {engine::Key::Back, engine::Key::Enter, engine::Key::Backspace,
                                 engine::Key::Left, engine::Key::Right, engine::Key::Up,
                                 engine::Key::Down, engine::Key::Space};
}  // namespace

void Input::TurnOffUserInteraction(engine::World& world) {
  engine::EventDispatcher* dispatcher = engine::EventDispatcher::Current(world);
  // Switched off twice: the dispatcher of the first time is off and no longer current, so
  // forgetting it would leave the interface dead after switching back on.
  if (dispatcher != nullptr || !overRideNeeded)
    last = dispatcher ? dispatcher->GetRef<engine::EventDispatcher>()
                      : engine::Ref<engine::EventDispatcher>();
  if (dispatcher != nullptr) dispatcher->SetEnabled(false);
  overRideNeeded = true;
}

void Input::TurnOnUserInteraction(engine::World& world) {
  if (!overRideNeeded) return;
  if (engine::EventDispatcher* dispatcher = last.Get()) {
    dispatcher->SetEnabled(true);
    dispatcher->MakeCurrent();
  }
  overRideNeeded = false;
}

bool Input::GetKey(engine::World& world, engine::Key key) {
  return !overRideNeeded && world.GetInput().GetKey(key);
}

bool Input::GetKeyDown(engine::World& world, engine::Key key) {
  return !overRideNeeded && world.GetInput().GetKeyDown(key);
}

bool Input::GetKeyUp(engine::World& world, engine::Key key) {
  if (overRideNeeded) return false;
  const engine::Input& input = world.GetInput();
  bool wasHeld = std::find(heldLastFrame.begin(), heldLastFrame.end(), key) != heldLastFrame.end();
  return (wasHeld || input.GetKeyDown(key)) && !input.GetKey(key);
}

bool Input::GetMouseButton(engine::World& world, int button) {
  return !overRideNeeded && button == 0 && world.GetInput().PointerHeld();
}

bool Input::GetMouseButtonDown(engine::World& world, int button) {
  return !overRideNeeded && button == 0 && world.GetInput().PointerDown();
}

bool Input::GetMouseButtonUp(engine::World& world, int button) {
  return !overRideNeeded && button == 0 && world.GetInput().PointerUp();
}

void Input::EarlyUpdate() {
  const engine::Input& input = GetWorld().GetInput();
  mousePosition = input.PointerPosition();
  if (overRideNeeded) {
    touchCount = 0;
    touches.clear();
  } else {
    touchCount = input.TouchCount();
    touches = input.PointerEvents();
  }
}

void Input::LateUpdate() {
  const engine::Input& input = GetWorld().GetInput();
  heldLastFrame.clear();
  for (engine::Key key : kKeys)
    if (input.GetKey(key)) heldLastFrame.push_back(key);
}

}  // namespace game
