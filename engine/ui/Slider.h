#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// A value in a range shown as a bar filling from the left: the fill rectangle's right anchor
// (and the handle, if there is one) follow the value. Dragging it sets the value.
class Slider : public Component {
 public:
  float Value() const { return value; }
  // Clamped to the range (and rounded with whole numbers); the value-changed event follows a
  // real change only.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float MinValue() const { return minValue; }
  float MaxValue() const { return maxValue; }
  void SetRange(float min, float max);
  bool WholeNumbers() const { return wholeNumbers; }
  void SetWholeNumbers(bool on);
  // 0 at the minimum, 1 at the maximum.
  float NormalizedValue() const;

  bool Interactable() const { return interactable; }
  void SetInteractable(bool on);
  bool IsPressable() const;
  // Sets the value from a canvas point over the bar (tap and drag).
  void SetValueFromPoint(Vec2 canvasPoint);

  UiEvent<float>& OnValueChanged() { return onValueChanged; }

  GameObject* FillRect() const { return fill.Get(); }
  GameObject* HandleRect() const { return handle.Get(); }

  void Configure(const Node& node) override;
  void Awake() override;

 private:
  float Clamp(float v) const;
  bool Assign(float v);
  void ShowValue();

  float value = 0;
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  bool interactable = true;
  std::string fillPath = "./Fill Area/Fill";
  std::string handlePath = "./Handle Slide Area/Handle";
  Ref<GameObject> fill;
  Ref<GameObject> handle;
  UiEvent<float> onValueChanged;
};

}  // namespace engine
