/*
 * Holds a value and a handle size, both between 0 and 1, and shows them through the handle's
 * horizontal anchors. The setters and pointer input change the value through Assign, which reports
 * whether it really changed; SetValue turns that into an event, while SetValueWithoutNotify drops
 * it.
 */
#include "engine/ui/Scrollbar.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/InputGroup.h"
#include "engine/ui/SettingsReader.h"

namespace engine {

bool Scrollbar::Assign(float v) {
  v = std::clamp(v, 0.0f, 1.0f);
  // Compared after clamping, so setting 1.5 on a bar already at 1 counts as no change.
  if (v == value) return false;
  value = v;
  ShowValue();
  GetWorld().MarkChanged();
  return true;
}

void Scrollbar::SetValue(float v) {
  if (Assign(v)) onValueChanged.Invoke(GetGameObject(), "onValueChanged of " + Describe(), value);
}

void Scrollbar::SetValueWithoutNotify(float v) { Assign(v); }

void Scrollbar::SetSize(float s) {
  s = std::clamp(s, 0.0f, 1.0f);
  if (s == size) return;
  size = s;
  ShowValue();
  GetWorld().MarkChanged();
}

void Scrollbar::SetInteractable(bool on) {
  if (on == interactable) return;
  interactable = on;
  GetWorld().MarkChanged();
}

bool Scrollbar::IsPressable() const {
  return interactable && IsActiveAndEnabled() && InputGroup::InteractableAt(GetGameObject());
}

void Scrollbar::SetValueFromPoint(Vec2 p) {
  GameObject* track = handle ? handle->Parent() : nullptr;
  Rect r = (track ? track : &GetGameObject())->GetTransform().WorldRect();
  float handleWidth = r.width * size;
  float travel = r.width - handleWidth;
  // A handle as wide as its track has nowhere to go, and the division below would fail.
  if (travel <= 0) return;
  // For a track at 0, 100 wide, with size 0.2, the handle is 20 and the travel 80, so a tap at 50
  // gives (50 - 10) / 80 = 0.5.
  SetValue((p.x - r.x - handleWidth / 2) / travel);
}

void Scrollbar::ShowValue() {
  GameObject* h = handle.Get();
  if (!h) return;
  Transform& t = h->GetTransform();
  // Scaling by the free share keeps the handle inside: value 1 with size 0.2 spans 0.8 to 1.
  float left = value * (1 - size);
  t.SetAnchors({left, t.AnchorMin().y}, {left + size, t.AnchorMax().y});
}

void Scrollbar::Configure(const Node& node) {
  Component::Configure(node);
  SettingsReader read(node, "Scrollbar");
  read.Read("value", value);
  read.Read("size", size);
  read.Read("interactable", interactable);
  read.Read("handleRect", handlePath);
  value = std::clamp(value, 0.0f, 1.0f);
  size = std::clamp(size, 0.0f, 1.0f);
  onValueChanged.ReadBindings(node, "onValueChanged", "Scrollbar");
  read.WarnUnknown({"onValueChanged"});
}

void Scrollbar::Awake() {
  GameObject* h =
      handlePath.empty() ? nullptr : GetWorld().ResolvePath(GetGameObject(), handlePath);
  handle = h ? h->GetRef() : Ref<GameObject>();
  ShowValue();
}

}  // namespace engine
