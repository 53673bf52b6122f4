/*
 * Flattens the world's object tree into the ordered list that drawing and hit testing use. A
 * Collector first notes the clipping viewports, then walks the tree depth first, handing alpha,
 * touch blocking, clip and canvas down to the children. Elements go into one group per separately
 * sorted canvas. Finish sorts the groups, reorders the sprite-mesh parts inside each and joins
 * them into one list.
 */
#include "engine/ui/DrawList.h"

#include <algorithm>
#include <climits>
#include <map>
#include <set>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/InputGroup.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpriteMeshPart.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// The first enabled component of the type, so a disabled one in front does not hide a working one
// behind it.
template <class T>
T* Enabled(const GameObject& o) {
  for (T* c : o.GetComponents<T>())
    if (c->Enabled()) return c;
  return nullptr;
}

// Rectangles that do not meet give zero size, never a negative one: x spans 0 to 100 and 150 to
// 200 give x0 = 150, x1 = 100 and width 0.
Rect Intersect(Rect a, Rect b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Touching edges count as overlap, so a rectangle of zero size on the border still passes.
bool Overlaps(Rect a, Rect b) {
  return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height &&
         b.y <= a.y + a.height;
}

// The elements that draw together as one layer. Both vectors grow in step, and the sequence
// records the order in which groups were met, to break ties.
struct Group {
  int order = 0;
  size_t sequence = 0;
  std::vector<UiElement> items;
  std::vector<const GameObject*> meshAnchors;  // per item: the figure a sprite-mesh part belongs to
};

// What an object inherits from those above it. It is passed by value, so changes made for one
// subtree do not reach its siblings.
struct State {
  const Canvas* canvas = nullptr;
  float alpha = 1;
  bool blocks = true;
  bool hasClip = false;
  Rect clip;
  int depth = 0;
};

class Collector {
 public:
  // Viewports are gathered before the walk because a scroll view and its viewport can be different
  // objects, and the walk must recognise the viewport when it gets there.
  Collector(World& world, const ScreenFit& fit) : fit(fit) {
    for (GameObject* root : world.Roots())
      for (ScrollView* sv : root->GetComponentsInChildren<ScrollView>(false))
        if (sv->Enabled() && sv->ClipsContent()) viewports.insert(sv->Viewport());
    // Group 0 takes objects outside any canvas. The lowest order and sequence 0 keep it first even
    // against a canvas whose order is also INT_MIN.
    groups.push_back({INT_MIN, 0, {}, {}});
    for (GameObject* root : world.Roots()) Walk(*root, 0, State{});
  }

  std::vector<UiElement> Finish() {
    std::stable_sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) {
      return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
    });
    std::vector<UiElement> out;
    for (Group& g : groups) {
      SortMeshParts(g);
      for (UiElement& e : g.items) out.push_back(e);
    }
    return out;
  }

 private:
  void Walk(GameObject& o, size_t groupIndex, State st) {
    // Returning here drops the whole subtree along with the object.
    if (!o.ActiveSelf() || o.IsDestroyRequested()) return;
    if (const Canvas* c = Enabled<Canvas>(o); c && (!st.canvas || c->OverrideSorting())) {
      groups.push_back({c->SortingOrder(), groups.size(), {}, {}});
      // An index is kept, not a reference, because a canvas further down may grow the vector and
      // move the groups.
      groupIndex = groups.size() - 1;
      st.canvas = c;
    }
    UiElement e;
    e.object = &o;
    // One pass over the components: the first enabled one of each kind counts.
    for (Component* c : o.GetComponents<Component>()) {  // leaves out components being destroyed
      if (!c->Enabled()) continue;
      if (auto* g = dynamic_cast<InputGroup*>(c)) {
        if (!e.inputGroup) e.inputGroup = g;
        // Every enabled group on the object counts here, though the element keeps only the first.
        // A group at 0.5 under another at 0.5 gives 0.25.
        st.alpha *= g->Alpha();
        st.blocks = st.blocks && g->BlocksTouches();
      } else if (auto* i = dynamic_cast<Image*>(c)) {
        if (!e.image) e.image = i;
      } else if (auto* t = dynamic_cast<Text*>(c)) {
        if (!e.text) e.text = t;
      } else if (auto* b = dynamic_cast<Button*>(c)) {
        if (!e.button) e.button = b;
      } else if (auto* f = dynamic_cast<InputField*>(c)) {
        if (!e.inputField) e.inputField = f;
      } else if (auto* sl = dynamic_cast<Slider*>(c)) {
        if (!e.slider) e.slider = sl;
      } else if (auto* sb = dynamic_cast<Scrollbar*>(c)) {
        if (!e.scrollbar) e.scrollbar = sb;
      } else if (auto* m = dynamic_cast<SpriteMeshPart*>(c)) {
        if (!e.spriteMesh) e.spriteMesh = m;
      } else if (auto* ps = dynamic_cast<ParticleSystem*>(c)) {
        if (!e.particles) e.particles = ps;
      }
    }
    // A mesh part without a picture counts as no widget, so an object with nothing else yields no
    // element.
    if (e.spriteMesh && !e.spriteMesh->GetPicture()) e.spriteMesh = nullptr;
    bool any = e.image || e.text || e.button || e.inputField || e.inputGroup || e.slider ||
               e.scrollbar || e.spriteMesh || e.particles;
    if (any) {
      const Transform& t = o.GetTransform();
      e.depth = st.depth;
      e.rect = e.spriteMesh ? e.spriteMesh->WorldRect() : t.WorldRect();
      e.screenRect = fit.ToScreen(e.rect);
      e.rotation = t.Rotation();
      Vec3 s = t.LossyScale();
      e.scale = {s.x, s.y};
      e.alpha = st.alpha;
      e.hasClip = st.hasClip;
      e.clip = st.clip;
      e.blocksTouches = st.blocks;
      e.canvas = st.canvas;
      e.sortingOrder = st.canvas ? st.canvas->SortingOrder() : 0;
      Rect area{0, 0, Canvas::kReferenceResolution.x, Canvas::kReferenceResolution.y};
      e.onScreen = Overlaps(e.rect, area) && (!e.hasClip || Overlaps(e.rect, e.clip));
      groups[groupIndex].items.push_back(e);
      groups[groupIndex].meshAnchors.push_back(e.spriteMesh ? FigureOf(o) : nullptr);
    }

    // The clip is set after the viewport's own element was stored, so it applies to the children
    // and not to the viewport itself. Nested viewports narrow it to their common area.
    if (viewports.count(&o)) {
      Rect r = o.GetTransform().WorldRect();
      st.clip = st.hasClip ? Intersect(st.clip, r) : r;
      st.hasClip = true;
    }
    ++st.depth;
    for (GameObject* child : o.Children()) Walk(*child, groupIndex, st);
  }

  // The nearest interface object above a part: the parts below it form one figure.
  static const GameObject* FigureOf(const GameObject& o) {
    // The climb stops at a root even if that is no interface object; a part that is itself a root
    // is its own figure.
    const GameObject* p = o.Parent();
    while (p && !p->GetTransform().IsRect() && p->Parent()) p = p->Parent();
    return p ? p : &o;
  }

  // Sorts each figure's parts by layer, then order, within the slots they already hold, so other
  // elements stay where they are. Parts in slots 2, 5 and 7 with orders 3, 1 and 2 on one layer
  // end with order 1 in slot 2, 2 in slot 5 and 3 in slot 7. The anchors need no reordering, as
  // swapped parts share the same one.
  static void SortMeshParts(Group& g) {
    std::map<const GameObject*, std::vector<size_t>> slots;
    for (size_t i = 0; i < g.items.size(); ++i)
      if (g.meshAnchors[i]) slots[g.meshAnchors[i]].push_back(i);
    for (auto& [figure, where] : slots) {
      std::vector<UiElement> parts;
      for (size_t i : where) parts.push_back(g.items[i]);
      // A stable sort leaves parts of equal layer and order in tree order.
      std::stable_sort(parts.begin(), parts.end(), [](const UiElement& a, const UiElement& b) {
        int la = SpriteMeshPart::SortingLayerRank(a.spriteMesh->SortingLayerName());
        int lb = SpriteMeshPart::SortingLayerRank(b.spriteMesh->SortingLayerName());
        if (la != lb) return la < lb;
        return a.spriteMesh->SortingOrder() < b.spriteMesh->SortingOrder();
      });
      for (size_t k = 0; k < where.size(); ++k) g.items[where[k]] = parts[k];
    }
  }

  // Held by reference, so the fit must outlive the collector; CollectUiElements uses the collector
  // up within one call.
  const ScreenFit& fit;
  std::set<const GameObject*> viewports;
  std::vector<Group> groups;
};

}  // namespace

std::vector<UiElement> CollectUiElements(World& world, const ScreenFit& fit) {
  Collector c(world, fit);
  return c.Finish();
}

}  // namespace engine
