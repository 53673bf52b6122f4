/*
 * Finds what lies under a point by walking the collected elements from last to first, because they
 * come back to front, and stopping at the first that catches touches there. Route then climbs from
 * that object through its ancestors to choose who takes a tap and who takes a drag. The two
 * searches run independently, so a button inside a scroll view takes the tap while the view takes
 * the drag.
 */
#include "engine/ui/HitTest.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/InputGroup.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

bool CatchesTouches(const UiElement& e) {
  if (!e.blocksTouches) return false;
  return (e.image && e.image->RaycastTarget()) || (e.text && e.text->RaycastTarget()) || e.button ||
         e.inputField || e.slider || e.scrollbar || (e.inputGroup && e.inputGroup->BlocksTouches());
}

template <class T>
T* EnabledOn(const GameObject& o) {
  for (T* c : o.GetComponents<T>())
    if (c->Enabled()) return c;
  return nullptr;
}

void Route(GameObject& surface, UiHit& hit) {
  bool pressFound = false, dragFound = false;
  for (GameObject* o = &surface; o && !(pressFound && dragFound); o = o->Parent()) {
    Button* button = EnabledOn<Button>(*o);
    InputField* field = EnabledOn<InputField>(*o);
    Slider* slider = EnabledOn<Slider>(*o);
    Scrollbar* bar = EnabledOn<Scrollbar>(*o);
    ScrollView* scroll = EnabledOn<ScrollView>(*o);
    if (!pressFound && (button || field || slider || bar)) {
      pressFound = true;
      hit.pressTarget = o;
      hit.button = button;
      // One kind wins when an object carries several: button, then input field, slider, scrollbar.
      hit.inputField = button ? nullptr : field;
      if (!button && !field) {
        hit.slider = slider;
        hit.scrollbar = slider ? nullptr : bar;
      }
    }
    if (!dragFound && (scroll || slider || bar)) {
      dragFound = true;
      // A slider or scrollbar ends the drag search without a scroll view, so a view further up
      // doesn't scroll along.
      if (!slider && !bar) hit.scrollView = scroll;
    }
  }
}

}  // namespace

UiHit HitTest(const std::vector<UiElement>& elements, Vec2 p) {
  UiHit hit;
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
    const UiElement& e = *it;
    if (!CatchesTouches(e) || !e.rect.Contains(p)) continue;
    if (e.hasClip && !e.clip.Contains(p)) continue;
    hit.surface = e.object;
    Route(*e.object, hit);
    return hit;
  }
  return hit;
}

UiHit HitTest(World& world, Vec2 p) { return HitTest(CollectUiElements(world), p); }

}  // namespace engine
