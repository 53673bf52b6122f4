#pragma once

#include <vector>

#include "engine/base/Math.h"
#include "engine/ui/DrawList.h"

namespace engine {

class ScrollView;

// What a touch at a canvas point reaches. The surface is the top-most shown object under the
// point that catches touches: an image or text that is a touch target, a button, input field,
// slider or scrollbar, or an input group that blocks; objects below a group that lets touches
// through are passed over, and a scroll view's viewport hides what lies outside it. From the
// surface up its ancestors, the first button, input field, slider or scrollbar takes a tap
// (`pressTarget` names the object; the typed pointer says which kind) and the first scroll
// view, slider or scrollbar takes a drag. A surface with nothing of the kind above it (a
// background image, a blocking group) takes the touch and gives it to no one.
struct UiHit {
  GameObject* surface = nullptr;
  GameObject* pressTarget = nullptr;
  Button* button = nullptr;
  InputField* inputField = nullptr;
  Slider* slider = nullptr;
  Scrollbar* scrollbar = nullptr;
  ScrollView* scrollView = nullptr;  // drag target when it is a scroll view
  bool Hit() const { return surface != nullptr; }
};

UiHit HitTest(World& world, Vec2 canvasPoint);
// The same over elements already collected (back to front).
UiHit HitTest(const std::vector<UiElement>& elements, Vec2 canvasPoint);

}  // namespace engine
