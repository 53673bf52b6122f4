/*
 * Holds a value within a range and shows it through the anchors of a fill and a handle. The
 * setters and pointer input end in Assign, which clamps, stores and redraws, and reports a real
 * change so that SetValue can raise the event. Configure reads the object paths and Awake resolves
 * them, after which ShowValue has something to move.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/InputGroup.h"
#include "engine/ui/SettingsReader.h"

namespace engine {

float Slider::Clamp(float v) const {
  // The ends may be given in reverse, and std::clamp needs its lower bound first.
  v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
  return wholeNumbers ? std::round(v) : v;
}

bool Slider::Assign(float v) {
  v = Clamp(v);
  if (v == value) return false;
  value = v;
  ShowValue();
  GetWorld().MarkChanged();
  return true;
}

void Slider::SetValue(float v) {
  if (Assign(v)) onValueChanged.Invoke(GetGameObject(), "onValueChanged of " + Describe(), value);
}

void Slider::SetValueWithoutNotify(float v) { Assign(v); }

void Slider::SetRange(float min, float max) {
  minValue = min;
  maxValue = max;
  SetValue(value);
  // Needed even when the value stays the same, since its place in the range moves: value 1 goes
  // from the end of 0 to 1 to the middle of 0 to 2.
  ShowValue();
}

void Slider::SetWholeNumbers(bool on) {
  wholeNumbers = on;
  // Setting the value to itself applies the rounding, and raises the event if that changes it.
  SetValue(value);
}

float Slider::NormalizedValue() const {
  if (maxValue == minValue) return 0;
  // Also works for a reversed range: 2.5 in 10 to 0 gives -7.5 / -10 = 0.75.
  return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetInteractable(bool on) {
  if (on == interactable) return;
  interactable = on;
  GetWorld().MarkChanged();
}

bool Slider::IsPressable() const {
  return interactable && IsActiveAndEnabled() && InputGroup::InteractableAt(GetGameObject());
}

void Slider::SetValueFromPoint(Vec2 p) {
  // The fill's parent is preferred as the track, then the handle's parent, then the slider's own
  // object.
  GameObject* track = fill ? fill->Parent() : handle ? handle->Parent() : nullptr;
  Rect r = (track ? track : &GetGameObject())->GetTransform().WorldRect();
  if (r.width <= 0) return;
  float n = std::clamp((p.x - r.x) / r.width, 0.0f, 1.0f);
  // On a track at 100, 200 wide, with range 0 to 10, a tap at 150 gives n = 0.25 and value 2.5,
  // which whole numbers round to 3.
  SetValue(minValue + n * (maxValue - minValue));
}

void Slider::ShowValue() {
  float n = NormalizedValue();
  if (GameObject* f = fill.Get()) {
    Transform& t = f->GetTransform();
    t.SetAnchors({0, t.AnchorMin().y}, {n, t.AnchorMax().y});
  }
  if (GameObject* h = handle.Get()) {
    Transform& t = h->GetTransform();
    t.SetAnchors({n, t.AnchorMin().y}, {n, t.AnchorMax().y});
  }
}

void Slider::Configure(const Node& node) {
  Component::Configure(node);
  SettingsReader read(node, "Slider");
  read.Read("minValue", minValue);
  read.Read("maxValue", maxValue);
  read.Read("wholeNumbers", wholeNumbers);
  read.Read("interactable", interactable);
  read.Read("value", value);
  read.Read("fillRect", fillPath);
  read.Read("handleRect", handlePath);
  // Clamped only after the range and the whole-number setting are read, because the result depends
  // on them.
  value = Clamp(value);
  onValueChanged.ReadBindings(node, "onValueChanged", "Slider");
  read.WarnUnknown({"onValueChanged"});
}

void Slider::Awake() {
  World& w = GetWorld();
  GameObject* f = fillPath.empty() ? nullptr : w.ResolvePath(GetGameObject(), fillPath);
  GameObject* h = handlePath.empty() ? nullptr : w.ResolvePath(GetGameObject(), handlePath);
  fill = f ? f->GetRef() : Ref<GameObject>();
  handle = h ? h->GetRef() : Ref<GameObject>();
  ShowValue();
}

}  // namespace engine
