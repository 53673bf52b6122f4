/*
 * Keeps a button's switch, held state and colours, and shows them as a tint on one target graphic.
 * Changes to these go through setters that end in ShowState, which picks the tint from the current
 * fields. Configure only stores the graphic's path; Awake resolves it to an object in the world.
 * Pressing just runs the listeners, so callers that route taps ask IsPressable first.
 */
#include "engine/ui/Button.h"

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputGroup.h"
#include "engine/ui/SettingsReader.h"

namespace engine {

bool Button::SetListenerEnabled(int index, bool on) {
  // The sign is checked before the cast, which would turn -1 into a huge index.
  if (index < 0 || !onClick.SetBindingEnabled(static_cast<size_t>(index), on)) {
    Log::Error(Describe() + " has no click listener " + std::to_string(index));
    return false;
  }
  return true;
}

void Button::SetInteractable(bool on) {
  if (on == interactable) return;
  interactable = on;
  GetWorld().MarkChanged();
  ShowState();
}

bool Button::IsPressable() const {
  return interactable && IsActiveAndEnabled() && InputGroup::InteractableAt(GetGameObject());
}

void Button::Press() { onClick.Invoke(GetGameObject(), "onClick of " + Describe()); }

Graphic* Button::TargetGraphic() const { return targetGraphic.Get(); }

void Button::SetTargetGraphic(Graphic* graphic) {
  // The graphic being let go gets plain white back, or it would keep the last pressed or disabled
  // tint.
  if (Graphic* old = targetGraphic.Get(); old && old != graphic) old->SetTint({1, 1, 1, 1});
  targetGraphic = graphic ? graphic->GetRef<Graphic>() : Ref<Graphic>();
  ShowState();
}

void Button::SetColors(Color normal, Color pressed, Color disabled) {
  normalColor = normal;
  pressedColor = pressed;
  disabledColor = disabled;
  ShowState();
}

void Button::SetHeldDown(bool down) {
  if (down == heldDown) return;
  heldDown = down;
  ShowState();
}

void Button::ShowState() {
  Graphic* g = targetGraphic.Get();
  if (!g) return;
  // Only the button's own switch greys it out; a group that holds input back (a panel still
  // sliding in) changes how the panel takes input, not how it looks.
  Color tint{1, 1, 1, 1};
  // With Transition::None the white tint is still written, which clears one left from before. The
  // button's own switch outranks the held state, so a held button that is switched off shows
  // disabledColor.
  if (transition == Transition::ColorTint)
    tint = !interactable ? disabledColor : heldDown ? pressedColor : normalColor;
  g->SetTint(tint);
}

void Button::Configure(const Node& node) {
  Component::Configure(node);
  SettingsReader read(node, "Button");
  read.Read("interactable", interactable);
  read.Read("normalColor", normalColor);
  read.Read("pressedColor", pressedColor);
  read.Read("disabledColor", disabledColor);
  read.Read("targetGraphic", targetGraphicPath);
  if (const std::string* t = read.Find("transition")) {
    if (*t == "None")
      transition = Transition::None;
    else if (*t == "ColorTint")
      transition = Transition::ColorTint;
    else
      read.Bad("transition", *t, "None or ColorTint");
  }
  onClick.ReadBindings(node, "onClick", "Button");
  // The bindings are read by onClick itself, not through the reader, so their name is passed here
  // to keep it from being reported as unknown.
  read.WarnUnknown({"onClick"});
}

// A path that leads to no graphic is warned about and leaves the button without a target; it does
// not fall back to the graphic on its own object. That one is used only when no path was given.
void Button::Awake() {
  heldDown = false;
  Graphic* g = nullptr;
  if (!targetGraphicPath.empty()) {
    if (GameObject* o = GetWorld().ResolvePath(GetGameObject(), targetGraphicPath))
      g = o->GetComponent<Graphic>();
    if (!g) Log::Warning(Describe() + ": no graphic at " + targetGraphicPath);
  } else {
    g = GetComponent<Graphic>();
  }
  targetGraphic = g ? g->GetRef<Graphic>() : Ref<Graphic>();
  ShowState();
}

// A button disabled in mid-press lets go here, so it does not come back looking pressed.
void Button::OnDisable() { SetHeldDown(false); }

}  // namespace engine
