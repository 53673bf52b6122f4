#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Scrollbar;

// A horizontal scrolling area: a content object moving behind a viewport (the scroll view's own
// object unless told otherwise), with an optional horizontal scrollbar. The position is a value
// from 0 (content's left edge at the viewport's left edge) to 1 (right edges together).
// Setting the value, moving the scrollbar or dragging the content moves the content, keeping
// it within those bounds; content moved by code stays where it was put. Every change of the
// value raises the value-changed event and moves the scrollbar with it. The viewport clips
// what is drawn and touched inside it.
class ScrollView : public Component {
 public:
  GameObject* Content() const { return content.Get(); }
  void SetContent(GameObject* object);
  GameObject* Viewport() const;
  Scrollbar* HorizontalScrollbar() const { return scrollbar.Get(); }
  void SetHorizontalScrollbar(Scrollbar* bar);
  bool ClipsContent() const { return clip; }

  float HorizontalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float value);
  UiEvent<float>& OnValueChanged() { return onValueChanged; }

  // Dragging, by the event dispatcher: the content follows the pointer's travel since the
  // drag began, kept within bounds.
  void BeginDrag();
  void DragBy(Vec2 travel);
  void EndDrag() { dragging = false; }
  bool IsDragging() const { return dragging; }

  // Brings the scrollbar and the value up to date with where the content is now; raises the
  // event when the value moved. Runs after the frame's updates; call it to see a move at once.
  void Sync();

  void Configure(const Node& node) override;
  void Awake() override;
  void LateUpdate() override;

 private:
  struct Span {
    float contentLeft = 0, viewportLeft = 0, range = 0;
  };
  Span Measure() const;
  void MoveContentLeftTo(float worldX);
  void Subscribe();

  std::string contentPath;
  std::string viewportPath;
  std::string scrollbarPath;
  Ref<GameObject> content;
  Ref<GameObject> viewport;
  Ref<Scrollbar> scrollbar;
  int scrollbarListener = 0;
  bool clip = true;
  bool dragging = false;
  bool syncing = false;
  float dragStartLeft = 0;
  float lastValue = -1;
  UiEvent<float> onValueChanged;
};

}  // namespace engine
