#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Graphic;

// A pressable widget. Its click listeners are the scene file's <onClick> bindings (each can be
// switched on or off by its index) and the listeners added at run time. Press() runs every
// listener that is on, whether or not the button could be tapped just now; a tap (routed by the
// event dispatcher) presses it only while it is pressable.
class Button : public Component {
 public:
  enum class Transition { None, ColorTint };

  UiEvent<>& OnClick() { return onClick; }
  const UiEvent<>& OnClick() const { return onClick; }
  int AddListener(std::function<void()> fn) { return onClick.AddListener(std::move(fn)); }
  bool RemoveListener(int id) { return onClick.RemoveListener(id); }
  void RemoveAllListeners() { onClick.RemoveAllListeners(); }
  // Switches the scene file's listener at that index; an error log line when there is none.
  bool SetListenerEnabled(int index, bool on);

  bool Interactable() const { return interactable; }
  void SetInteractable(bool on);
  // Shown, enabled, interactable, and no input group above it switching input off.
  bool IsPressable() const;

  void Press();

  // The image or text that shows the button's state by a tint: by default the first graphic on
  // the button's own object, or the scene file's targetGraphic reference.
  Graphic* TargetGraphic() const;
  void SetTargetGraphic(Graphic* graphic);
  Transition GetTransition() const { return transition; }
  void SetTransition(Transition t) { transition = t; }
  Color NormalColor() const { return normalColor; }
  Color PressedColor() const { return pressedColor; }
  Color DisabledColor() const { return disabledColor; }
  void SetColors(Color normal, Color pressed, Color disabled);
  // Held down by a pointer (the event dispatcher says so).
  bool IsHeldDown() const { return heldDown; }
  void SetHeldDown(bool down);

  void Configure(const Node& node) override;
  void Awake() override;
  void OnDisable() override;

 private:
  void ShowState();

  UiEvent<> onClick;
  bool interactable = true;
  bool heldDown = false;
  Transition transition = Transition::ColorTint;
  Color normalColor{1, 1, 1, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  std::string targetGraphicPath;
  Ref<Graphic> targetGraphic;
};

}  // namespace engine
