#pragma once

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Input.h"
#include "engine/ui/HitTest.h"

namespace engine {

class Button;
class InputField;
class ScrollView;
class Slider;
class Scrollbar;

// Turns the frame's pointer events into presses, focus and drags, before any Update sees the
// frame. A tap (down, then up on the same button) presses the top-most button under the
// pointer if it is pressable then; what catches the touch is decided by HitTest. Touching an
// input field focuses it, touching anything else takes the focus away (which ends its edit).
// Moving further than the drag threshold from where the pointer went down drags the scroll
// view under it, and the tap no longer counts; sliders and scrollbars follow the pointer at
// once. Only the current dispatcher of the world works; switching it off stops all of this.
class EventDispatcher : public Component {
 public:
  // The dispatcher at work: the one made current that is still shown and enabled, else the
  // first shown and enabled one in tree order; null when there is none.
  static EventDispatcher* Current(World& world);
  void MakeCurrent();
  bool IsCurrent() const;

  // In canvas points.
  float DragThreshold() const { return dragThreshold; }
  void SetDragThreshold(float points) { dragThreshold = points < 0 ? 0 : points; }

  InputField* Focused() const;
  // Moves the focus; the field that loses it ends its edit.
  void SetFocus(InputField* field);
  // The button a pointer is held down on, if any.
  Button* HeldButton() const;

  // One pointer event, as EarlyUpdate feeds them in order.
  void Handle(const PointerEvent& e);

  void Configure(const Node& node) override;
  void OnEnable() override;
  void OnDisable() override;
  void EarlyUpdate() override;

 private:
  void Down(Vec2 p);
  void Move(Vec2 p);
  void Up(Vec2 p);
  void Release();
  // What lies under the point. While one frame's events are routed the interface is gathered
  // once, and again only after a press, whose listeners may change it.
  UiHit Hit(Vec2 p);

  float dragThreshold = 10;
  bool current = false;
  bool down = false;
  bool dragging = false;
  Vec2 downAt;
  Ref<Button> pressed;
  Ref<ScrollView> scroll;
  Ref<Slider> slider;
  Ref<Scrollbar> scrollbar;
  Ref<InputField> focused;
  bool routing = false;
  bool gathered = false;
  std::vector<UiElement> elements;
};

}  // namespace engine
