#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

class GameObject;
class World;
struct UiElement;

// Where a headless `tap` (and a test's tap) puts its finger: the object whose button (or input
// field) it means, and the middle of that object's rectangle on the canvas, or the first spot
// of it that shows when something lies over the middle. `problem` says why there is none.
struct TapAim {
  GameObject* object = nullptr;
  Vec2 point;
  std::string problem;
};

// The button or input field on the object at that path; it must be shown and pressable.
TapAim AimAtPath(World& world, const std::string& path);
// The same for an object at hand (one of several with the same path, say).
TapAim AimAtObject(World& world, GameObject& object);
// The shown, on-screen button whose own text or the text of an object below it reads label
// (blanks around either ignored); with several, the one drawn on top.
TapAim AimAtLabel(World& world, const std::string& label);

// Where a touch reaches the object's own button or input field (through the event dispatcher's
// rules, so that whatever lies on top decides): the middle of its rectangle, or the first spot
// of a grid over it; none when something covers it all over. `elements` as collected now.
std::optional<Vec2> SpotReaching(const GameObject& object, Rect area,
                                 const std::vector<UiElement>& elements);

}  // namespace engine
