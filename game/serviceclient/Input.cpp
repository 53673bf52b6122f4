/*
 * Gates engine input behind one flag per world, overRideNeeded. The two switching calls set the
 * flag and disable or restore the interface's dispatcher, and the key and button queries test the
 * flag before asking the engine. As a component, EarlyUpdate copies the pointer state for the
 * frame and LateUpdate records held keys, which GetKeyUp compares with in the next frame.
 */
#include "game/serviceclient/Input.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/EventDispatcher.h"

namespace game {

namespace {
constexpr engine::Key kKeys[] = {engine::Key::Back, engine::Key::Enter, engine::Key::Backspace,
                                 engine::Key::Left, engine::Key::Right, engine::Key::Up,
                                 engine::Key::Down, engine::Key::Space};

Input::Values& Of(engine::World& world) { return world.State().Get<Input::Values>(); }
}  // namespace

Input::Values& Input::Current() { return Of(engine::World::Current()); }

// Calls are not counted: after two switch-offs a single TurnOnUserInteraction opens the gate
// again. Without a dispatcher the flag is still set, so keys and buttons are blocked all the same.
void Input::TurnOffUserInteraction(engine::World& world) {
  Values& gate = Of(world);
  engine::EventDispatcher* dispatcher = engine::EventDispatcher::Current(world);
  // Switched off twice: the dispatcher of the first time is off and no longer current, so
  // forgetting it would leave the interface dead after switching back on.
  if (dispatcher != nullptr || !gate.overRideNeeded)
    gate.last = dispatcher ? dispatcher->GetRef<engine::EventDispatcher>()
                           : engine::Ref<engine::EventDispatcher>();
  if (dispatcher != nullptr) dispatcher->SetEnabled(false);
  gate.overRideNeeded = true;
}

void Input::TurnOnUserInteraction(engine::World& world) {
  Values& gate = Of(world);
  // Without a switch-off before it the call must change nothing, or a dispatcher left in last from
  // an earlier round would become current again.
  if (!gate.overRideNeeded) return;
  if (engine::EventDispatcher* dispatcher = gate.last.Get()) {
    dispatcher->SetEnabled(true);
    dispatcher->MakeCurrent();
  }
  gate.overRideNeeded = false;
}

bool Input::GetKey(engine::World& world, engine::Key key) {
  return !Of(world).overRideNeeded && world.GetInput().GetKey(key);
}

bool Input::GetKeyDown(engine::World& world, engine::Key key) {
  return !Of(world).overRideNeeded && world.GetInput().GetKeyDown(key);
}

bool Input::GetKeyUp(engine::World& world, engine::Key key) {
  const Values& gate = Of(world);
  if (gate.overRideNeeded) return false;
  const engine::Input& input = world.GetInput();
  // Only the keys in kKeys are recorded, so a release of another key is seen here only when it was
  // also pressed in this frame.
  const bool wasHeld = std::find(gate.heldLastFrame.begin(), gate.heldLastFrame.end(), key) !=
                       gate.heldLastFrame.end();
  return (wasHeld || input.GetKeyDown(key)) && !input.GetKey(key);
}

bool Input::GetMouseButton(engine::World& world, int button) {
  return !Of(world).overRideNeeded && button == 0 && world.GetInput().PointerHeld();
}

bool Input::GetMouseButtonDown(engine::World& world, int button) {
  return !Of(world).overRideNeeded && button == 0 && world.GetInput().PointerDown();
}

bool Input::GetMouseButtonUp(engine::World& world, int button) {
  return !Of(world).overRideNeeded && button == 0 && world.GetInput().PointerUp();
}

void Input::EarlyUpdate() {
  Values& gate = Of(GetWorld());
  const engine::Input& input = GetWorld().GetInput();
  gate.mousePosition = input.PointerPosition();
  // The pointer position is copied even while the gate is closed; only the touches are withheld.
  if (gate.overRideNeeded) {
    gate.touchCount = 0;
    gate.touches.clear();
  } else {
    gate.touchCount = input.TouchCount();
    gate.touches = input.PointerEvents();
  }
}

void Input::LateUpdate() {
  Values& gate = Of(GetWorld());
  const engine::Input& input = GetWorld().GetInput();
  // Read from the engine and not through GetKey, so the list stays right while input is off.
  gate.heldLastFrame.clear();
  for (engine::Key key : kKeys)
    if (input.GetKey(key)) gate.heldLastFrame.push_back(key);
}

}  // namespace game
