/*
 * Slides a content object sideways behind a viewport and keeps a scrollbar and a change event in
 * step with it. The position is measured afresh from the two world rectangles each time; lastValue
 * only serves to detect a change. Setting the value or dragging moves the content first and then
 * calls Sync, which passes size and value to the bar and raises the event. The bar's own event
 * comes back through the listener made in Subscribe, and the syncing flag keeps the two from
 * chasing each other.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/SettingsReader.h"

namespace engine {

void ScrollView::SetContent(GameObject* object) {
  content = object ? object->GetRef() : Ref<GameObject>();
  Sync();
}

GameObject* ScrollView::Viewport() const {
  GameObject* v = viewport.Get();
  return v ? v : &GetGameObject();
}

void ScrollView::SetHorizontalScrollbar(Scrollbar* bar) {
  // The listener number belongs to the old bar, so it is used up here before Subscribe overwrites
  // it.
  if (Scrollbar* old = scrollbar.Get()) old->OnValueChanged().RemoveListener(scrollbarListener);
  scrollbar = bar ? bar->GetRef<Scrollbar>() : Ref<Scrollbar>();
  Subscribe();
  Sync();
}

void ScrollView::Subscribe() {
  if (Scrollbar* bar = scrollbar.Get()) {
    scrollbarListener = bar->OnValueChanged().AddListener(*this, [this](float v) {
      // While Sync sets the bar, its event must not move the content: that would pull content
      // which code had placed out of bounds back to the nearest end.
      if (!syncing) SetHorizontalNormalizedPosition(v);
    });
  }
}

ScrollView::Span ScrollView::Measure() const {
  Span s;
  Rect vr = Viewport()->GetTransform().WorldRect();
  s.viewportLeft = vr.x;
  if (GameObject* c = content.Get()) {
    Rect cr = c->GetTransform().WorldRect();
    s.contentLeft = cr.x;
    // How far the content can travel: 300 wide in a viewport of 100 gives 200. Narrower content
    // gives a negative range, which callers treat as no travel.
    s.range = cr.width - vr.width;
  } else {
    s.contentLeft = vr.x;
  }
  return s;
}

float ScrollView::HorizontalNormalizedPosition() const {
  Span s = Measure();
  if (s.range <= 0) return 0;
  return std::clamp((s.viewportLeft - s.contentLeft) / s.range, 0.0f, 1.0f);
}

void ScrollView::MoveContentLeftTo(float worldX) {
  GameObject* c = content.Get();
  if (!c) return;
  Span s = Measure();
  float range = std::max(s.range, 0.0f);
  // With the viewport's left at 0 and a range of 200, the content's left stays within -200 to 0.
  // With no range it is pinned to the viewport's left edge.
  worldX = std::clamp(worldX, s.viewportLeft - range, s.viewportLeft);
  Transform& t = c->GetTransform();
  Vec3 p = t.Position();
  // Moves by the left edge's displacement, because the object's position need not be its left
  // edge.
  t.SetPosition({p.x + (worldX - s.contentLeft), p.y, p.z});
}

void ScrollView::SetHorizontalNormalizedPosition(float value) {
  value = std::clamp(value, 0.0f, 1.0f);
  Span s = Measure();
  MoveContentLeftTo(s.viewportLeft - value * std::max(s.range, 0.0f));
  Sync();
}

void ScrollView::BeginDrag() {
  dragging = true;
  dragStartLeft = Measure().contentLeft;
}

void ScrollView::DragBy(Vec2 travel) {
  if (!dragging) return;
  // Measured from the drag's start, so overshoot does not build up: from 0 with range 200, travel
  // -250 stops at -200, and travel -150 then gives -150.
  MoveContentLeftTo(dragStartLeft + travel.x);
  Sync();
}

void ScrollView::Sync() {
  if (syncing) return;
  float value = HorizontalNormalizedPosition();
  if (Scrollbar* bar = scrollbar.Get()) {
    syncing = true;
    Span s = Measure();
    float viewportWidth = Viewport()->GetTransform().WorldRect().width;
    float contentWidth = viewportWidth + s.range;
    bar->SetSize(s.range > 0 ? viewportWidth / contentWidth : 1);
    bar->SetValue(value);
    syncing = false;
  }
  if (value == lastValue) return;
  // Stored before the event, so a listener that calls Sync again finds nothing new and does not
  // raise it twice.
  lastValue = value;
  GetWorld().MarkChanged();
  onValueChanged.Invoke(GetGameObject(), "onValueChanged of " + Describe(), value);
}

void ScrollView::LateUpdate() {
  if (GameObject* c = content.Get())
    if (auto* layout = c->GetComponent<HorizontalLayout>(); layout && layout->IsActiveAndEnabled())
      layout->Apply();
  Sync();
}

void ScrollView::Configure(const Node& node) {
  Component::Configure(node);
  SettingsReader read(node, "ScrollView");
  read.Read("content", contentPath);
  read.Read("viewport", viewportPath);
  read.Read("horizontalScrollbar", scrollbarPath);
  read.Read("clip", clip);
  onValueChanged.ReadBindings(node, "onValueChanged", "ScrollView");
  read.WarnUnknown({"onValueChanged"});
}

void ScrollView::Awake() {
  World& w = GetWorld();
  GameObject& self = GetGameObject();
  dragging = false;
  syncing = false;
  lastValue = -1;
  auto resolve = [&](const std::string& path, const char* what) -> GameObject* {
    if (path.empty()) return nullptr;
    GameObject* o = w.ResolvePath(self, path);
    if (!o) Log::Warning(Describe() + ": no " + what + " object " + path);
    return o;
  };
  GameObject* v = resolve(viewportPath, "viewport");
  viewport = v ? v->GetRef() : Ref<GameObject>();
  GameObject* c = resolve(contentPath, "content");
  // Only an unset path falls back to the first viewport child without a Scrollbar; a path that
  // resolves to nothing leaves the content empty. The viewport must already be resolved here.
  if (!c && contentPath.empty()) {
    for (GameObject* child : Viewport()->Children()) {
      if (!child->GetComponent<Scrollbar>()) {
        c = child;
        break;
      }
    }
  }
  content = c ? c->GetRef() : Ref<GameObject>();
  Scrollbar* bar = nullptr;
  if (GameObject* b = resolve(scrollbarPath, "scrollbar")) bar = b->GetComponent<Scrollbar>();
  if (!bar && scrollbarPath.empty()) bar = self.GetComponentInChildren<Scrollbar>(true);
  scrollbar = bar ? bar->GetRef<Scrollbar>() : Ref<Scrollbar>();
  Subscribe();
  // Taking the starting value silently means waking raises no event; the next Sync reports only a
  // later move.
  lastValue = HorizontalNormalizedPosition();
}

}  // namespace engine
