#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// A horizontal scrollbar: value 0 (leftmost) to 1 (rightmost), a handle whose width is `size`
// of the track. Scroll views drive it and listen to it; dragging the handle sets the value.
class Scrollbar : public Component {
 public:
  float Value() const { return value; }
  // Clamped to 0..1; the value-changed event follows a real change only.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  // The handle's share of the track, 0..1.
  float Size() const { return size; }
  void SetSize(float s);

  bool Interactable() const { return interactable; }
  void SetInteractable(bool on);
  bool IsPressable() const;
  // Puts the handle's centre under a canvas point (tap and drag).
  void SetValueFromPoint(Vec2 canvasPoint);

  UiEvent<float>& OnValueChanged() { return onValueChanged; }
  GameObject* HandleRect() const { return handle.Get(); }

  void Configure(const Node& node) override;
  void Awake() override;

 private:
  bool Assign(float v);
  void ShowValue();

  float value = 0;
  float size = 0.2f;
  bool interactable = true;
  std::string handlePath = "./Sliding Area/Handle";
  Ref<GameObject> handle;
  UiEvent<float> onValueChanged;
};

}  // namespace engine
