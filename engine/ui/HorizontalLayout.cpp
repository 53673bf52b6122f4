/*
 * Lays a row out by rewriting the anchors, size and position of each shown child. The setters,
 * enabling and LateUpdate all lead to Apply, which works everything out again from the children's
 * current sizes and keeps nothing between calls. Configure just stores values, which take effect
 * at the next Apply.
 */
#include "engine/ui/HorizontalLayout.h"

#include "engine/core/World.h"
#include "engine/ui/SettingsReader.h"

namespace engine {

void HorizontalLayout::SetSpacing(float s) {
  if (s == spacing) return;
  spacing = s;
  Apply();
}

void HorizontalLayout::SetPaddingLeft(float p) {
  if (p == paddingLeft) return;
  paddingLeft = p;
  Apply();
}

void HorizontalLayout::SetPadding(float left, float right, float top, float bottom) {
  paddingLeft = left;
  paddingRight = right;
  paddingTop = top;
  paddingBottom = bottom;
  Apply();
}

void HorizontalLayout::SetChildAlignment(Alignment a) {
  if (a == childAlignment) return;
  childAlignment = a;
  Apply();
}

void HorizontalLayout::SetFitWidth(bool on) {
  if (on == fitWidth) return;
  fitWidth = on;
  Apply();
}

// Hidden children and those waiting to be destroyed take neither width nor a gap.
std::vector<GameObject*> HorizontalLayout::LaidOutChildren() const {
  std::vector<GameObject*> out;
  for (GameObject* c : GetGameObject().Children())
    if (c->ActiveSelf() && !c->IsDestroyRequested()) out.push_back(c);
  return out;
}

float HorizontalLayout::PreferredWidth() const {
  auto children = LaidOutChildren();
  float w = paddingLeft + paddingRight;
  for (GameObject* c : children) w += c->GetTransform().Size().x;
  // Three children 100 wide, spacing 10 and side paddings of 5 need 10 + 300 + 20 = 330. The size
  // check keeps the unsigned subtraction from wrapping when there are no children.
  if (children.size() > 1) w += spacing * static_cast<float>(children.size() - 1);
  return w;
}

void HorizontalLayout::Apply() {
  Transform& self = GetTransform();
  self.MakeRect();
  auto children = LaidOutChildren();
  float preferred = PreferredWidth();
  // Must come before the width is read below, so that the row is aligned within the new width. If
  // the anchors give 250 and the row needs 330, the size delta becomes 80.
  if (fitWidth && !self.HasRootSize()) {
    float stretched = self.Size().x - self.SizeDelta().x;  // what the anchors give
    self.SetSizeDelta({preferred - stretched, self.SizeDelta().y});
  }
  float available = self.Size().x;
  // Spare width goes to the left by the alignment's fraction: 70 spare at 0.5 moves the row 35
  // right. A row that is too wide makes this negative.
  float x = paddingLeft + (available - preferred) * HorizontalFraction(childAlignment);
  float v = VerticalFraction(childAlignment);
  for (GameObject* child : children) {
    Transform& t = child->GetTransform();
    t.MakeRect();
    // Read before the anchors change, since they help decide the size.
    Vec2 size = t.Size();  // kept as it is, also for a child that was stretched by anchors
    t.SetAnchors({0, v}, {0, v});
    t.SetSizeDelta(size);
    Vec2 pivot = t.Pivot();
    // Measured from the anchor to the child's pivot: at the top, padding 10, height 40 and pivot
    // 0.5 give -30.
    float y = v == 1   ? -paddingTop - (1 - pivot.y) * size.y
              : v == 0 ? paddingBottom + pivot.y * size.y
                       : (pivot.y - 0.5f) * size.y + (paddingBottom - paddingTop) / 2;
    t.SetAnchoredPosition({x + pivot.x * size.x, y});
    x += size.x + spacing;
  }
}

void HorizontalLayout::Configure(const Node& node) {
  Component::Configure(node);
  SettingsReader read(node, "HorizontalLayout");
  read.Read("spacing", spacing);
  read.Read("paddingLeft", paddingLeft);
  read.Read("paddingRight", paddingRight);
  read.Read("paddingTop", paddingTop);
  read.Read("paddingBottom", paddingBottom);
  read.Read("fitWidth", fitWidth);
  if (const std::string* a = read.Find("childAlignment"); a && !ParseAlignment(*a, childAlignment))
    read.Bad("childAlignment", *a, "an alignment (UpperLeft ... LowerRight)");
  read.WarnUnknown();
}

}  // namespace engine
