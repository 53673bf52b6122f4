/*
 * Routes the frame's pointer events to the widgets under them, through one current dispatcher per
 * world. Down records what was hit, Move feeds a slider, scrollbar or scroll drag, and Up decides
 * whether the gesture was a tap. The widgets in play are held as Refs and looked up again at each
 * event. During EarlyUpdate, hit tests share one gathered element list, which is thrown away
 * before a press and at the end of the routing.
 */
#include "engine/ui/EventDispatcher.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/HitTest.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/SettingsReader.h"
#include "engine/ui/Slider.h"

namespace engine {
namespace {

std::vector<EventDispatcher*> AllAtWork(World& world) {
  std::vector<EventDispatcher*> out;
  for (GameObject* root : world.Roots())
    for (EventDispatcher* d : root->GetComponentsInChildren<EventDispatcher>(false))
      if (d->IsActiveAndEnabled() && !d->GetGameObject().IsDestroyRequested()) out.push_back(d);
  return out;
}

}  // namespace

// When none carries the mark, the first one at work in tree order stands in.
EventDispatcher* EventDispatcher::Current(World& world) {
  auto all = AllAtWork(world);
  for (EventDispatcher* d : all)
    if (d->current) return d;
  return all.empty() ? nullptr : all.front();
}

void EventDispatcher::MakeCurrent() {
  for (EventDispatcher* d : AllAtWork(GetWorld())) d->current = false;
  current = true;
}

bool EventDispatcher::IsCurrent() const { return Current(GetWorld()) == this; }

InputField* EventDispatcher::Focused() const { return focused.Get(); }

Button* EventDispatcher::HeldButton() const { return pressed.Get(); }

// The new focus is stored before either field is told, so code run by those calls already sees it
// through Focused(). The old field loses focus before the new one gains it. Setting the same field
// again repeats GainFocus.
void EventDispatcher::SetFocus(InputField* field) {
  InputField* old = focused.Get();
  if (old == field) {
    if (field) field->GainFocus();
    return;
  }
  focused = field ? field->GetRef<InputField>() : Ref<InputField>();
  if (old) old->LoseFocus();
  if (field) field->GainFocus();
}

// Ends the gesture without a press. The widgets are told first, while the references still lead to
// them.
void EventDispatcher::Release() {
  if (Button* b = pressed.Get()) b->SetHeldDown(false);
  if (ScrollView* s = scroll.Get()) s->EndDrag();
  pressed.Reset();
  scroll.Reset();
  slider.Reset();
  scrollbar.Reset();
  down = dragging = false;
}

void EventDispatcher::Down(Vec2 p) {
  // A second Down without an Up between them drops the earlier gesture.
  Release();
  down = true;
  downAt = p;
  UiHit hit = Hit(p);

  // A press anywhere but on a usable field gives null here, which takes the focus away from the
  // old field.
  InputField* field = hit.inputField && hit.inputField->IsPressable() ? hit.inputField : nullptr;
  SetFocus(field);

  if (hit.button && hit.button->IsPressable()) {
    pressed = hit.button->GetRef<Button>();
    hit.button->SetHeldDown(true);
  }
  if (hit.slider && hit.slider->IsPressable()) {
    slider = hit.slider->GetRef<Slider>();
    hit.slider->SetValueFromPoint(p);
    // The value follows the finger from the first touch, so this counts as a drag at once and Up
    // will not see a tap.
    dragging = true;
  } else if (hit.scrollbar && hit.scrollbar->IsPressable()) {
    scrollbar = hit.scrollbar->GetRef<Scrollbar>();
    hit.scrollbar->SetValueFromPoint(p);
    dragging = true;
  } else if (hit.scrollView) {
    // A button and the scroll view around it can both be held now; the distance moved later
    // decides between them.
    scroll = hit.scrollView->GetRef<ScrollView>();
  }
}

void EventDispatcher::Move(Vec2 p) {
  if (!down) return;
  if (Slider* s = slider.Get()) {
    s->SetValueFromPoint(p);
    return;
  }
  if (Scrollbar* b = scrollbar.Get()) {
    b->SetValueFromPoint(p);
    return;
  }
  ScrollView* s = scroll.Get();
  if (!s) return;
  // Travel is the whole way from the Down point, not the step since the last event, so DragBy gets
  // a total each time.
  Vec2 travel = p - downAt;
  if (!dragging) {
    // The straight distance counts: with a threshold of 10, a travel of (6, 8) has length 10 and
    // starts the drag.
    if (std::hypot(travel.x, travel.y) < dragThreshold) return;
    // A drag is not a tap: the button it started on lets go without being pressed.
    dragging = true;
    if (Button* b = pressed.Get()) b->SetHeldDown(false);
    pressed.Reset();
    s->BeginDrag();
  }
  s->DragBy(travel);
}

void EventDispatcher::Up(Vec2 p) {
  if (!down) return;
  // The release point is handled as a move first, so a jump past the threshold with no Move event
  // between still becomes a drag instead of a tap.
  Move(p);
  Button* b = pressed.Get();
  if (b) b->SetHeldDown(false);
  // This must be worked out before Release, which clears the dragging flag.
  bool tap = b && !dragging;
  Release();
  if (!tap) return;
  UiHit hit = Hit(p);
  // The finger must come up over the same button it went down on, and the button must still be
  // pressable.
  if (hit.button == b && b->IsPressable()) {
    // Listeners may change the interface, so later events in this frame, and hit tests made by the
    // listeners, gather the elements afresh.
    gathered = false;
    b->Press();
  }
}

// Outside EarlyUpdate nothing is kept: each call tests the world as it stands.
UiHit EventDispatcher::Hit(Vec2 p) {
  if (!routing) return HitTest(GetWorld(), p);
  if (!gathered) {
    elements = CollectUiElements(GetWorld());
    gathered = true;
  }
  return HitTest(elements, p);
}

void EventDispatcher::Handle(const PointerEvent& e) {
  switch (e.kind) {
    case PointerEvent::Kind::Down:
      Down(e.position);
      break;
    case PointerEvent::Kind::Move:
      Move(e.position);
      break;
    case PointerEvent::Kind::Up:
      Up(e.position);
      break;
  }
}

void EventDispatcher::EarlyUpdate() {
  const auto& events = GetWorld().GetInput().PointerEvents();
  // Finding the current dispatcher walks the whole tree; most frames have no touch to route.
  if (events.empty() || !IsCurrent()) return;
  // A press that fails must not leave the gathered interface in place for later frames.
  struct Routing {
    // The destructor resets the flags and the list even when a listener throws.
    EventDispatcher& d;
    explicit Routing(EventDispatcher& d) : d(d) { d.routing = true, d.gathered = false; }
    ~Routing() {
      d.routing = d.gathered = false;
      d.elements.clear();
    }
  } routingThisFrame(*this);
  for (const PointerEvent& e : events) Handle(e);
}

// Takes the mark only if no other dispatcher at work has it, so enabling a second one does not
// steal the input.
void EventDispatcher::OnEnable() {
  for (EventDispatcher* d : AllAtWork(GetWorld()))
    if (d != this && d->current) return;
  current = true;
}

void EventDispatcher::OnDisable() {
  current = false;
  // Without this a button held at that moment would stay held, since this dispatcher may not get
  // the Up.
  Release();
}

void EventDispatcher::Configure(const Node& node) {
  Component::Configure(node);
  SettingsReader read(node, "EventDispatcher");
  read.Read("dragThreshold", dragThreshold);
  read.WarnUnknown();
}

}  // namespace engine
