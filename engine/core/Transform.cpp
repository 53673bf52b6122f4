/*
 * Turns local placement into world placement by composing 2D affine maps up the parent chain, and
 * derives the place and size of interface rectangles from their anchors. Nothing is cached: a
 * world query walks the ancestors again, so a moved parent has nothing to tell its children. Depth
 * z stays out of the maps and adds up along the chain. Setters compare before they write, so an
 * equal value marks no change.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// 2D affine map: (x, y) -> (a x + c y + tx, b x + d y + ty).
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  // Scales first, then rotates, then moves. With t (5, 0), 90 degrees and scale (2, 1), the point
  // (1, 0) becomes (2, 0), then (0, 2), then (5, 2).
  static Affine Of(Vec2 t, float degrees, Vec3 s) {
    float r = degrees * std::numbers::pi_v<float> / 180.0f;
    float cs = std::cos(r), sn = std::sin(r);
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
  }
  Affine Then(const Affine& inner) const {  // this * inner
    return {a * inner.a + c * inner.b,        b * inner.a + d * inner.b,
            a * inner.c + c * inner.d,        b * inner.c + d * inner.d,
            a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
  }
  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Vec2 Invert(Vec2 p) const {
    float det = a * d - b * c;
    // A zero scale in x or y flattens the map to a line or point, which has no inverse; the origin
    // stands in for a division by zero.
    if (det == 0) return {0, 0};
    float x = p.x - tx, y = p.y - ty;
    return {(d * x - c * y) / det, (-b * x + a * y) / det};
  }
};

const Transform* ParentOf(const GameObject& o) {
  const GameObject* p = o.Parent();
  return p ? &p->GetTransform() : nullptr;
}

Affine WorldAffine(const Transform& t, const GameObject& o) {
  Vec3 lp = t.LocalPosition();
  Affine local = Affine::Of({lp.x, lp.y}, t.LocalRotation(), t.LocalScale());
  const GameObject* p = o.Parent();
  if (!p) return local;
  // The child's map applies first and the ancestors' after it, so the parent must be on the left.
  return WorldAffine(p->GetTransform(), *p).Then(local);
}

}  // namespace

void Transform::CopyFrom(const Transform& o) {
  position = o.position;
  rotation = o.rotation;
  scale = o.scale;
  isRect = o.isRect;
  anchorMin = o.anchorMin;
  anchorMax = o.anchorMax;
  pivot = o.pivot;
  anchoredPosition = o.anchoredPosition;
  sizeDelta = o.sizeDelta;
  hasRootSize = o.hasRootSize;
  rootSize = o.rootSize;
  // The version is bumped, not copied, so it keeps counting changes of this transform alone.
  Changed();
}

void Transform::Changed() {
  ++version;
  owner.GetWorld().MarkChanged();
}

void Transform::SetLocalRotation(float degrees) {
  if (rotation == degrees) return;
  rotation = degrees;
  Changed();
}

void Transform::SetLocalScale(Vec3 s) {
  if (scale == s) return;
  scale = s;
  Changed();
}

void Transform::SetRootSize(Vec2 size) {
  if (isRect && hasRootSize && rootSize == size) return;
  MakeRect();
  rootSize = size;
  hasRootSize = true;
  Changed();
}

void Transform::MakeRect() {
  if (isRect) return;
  // Keep the object where it is: its current local position becomes the anchored position.
  Vec3 p = position;
  isRect = true;
  anchoredPosition = {0, 0};
  anchoredPosition = Vec2{p.x, p.y} - ParentAnchorPoint();
  Changed();
}

// The spot in the parent's local space that anchoredPosition is measured from. For a 200x100
// parent with a centred pivot, the rectangle starts at (-100, -50); anchors both at (1, 1) give
// (100, 50). Between spread anchors the pivot picks the spot. Without a rectangle parent it is the
// origin.
Vec2 Transform::ParentAnchorPoint() const {
  const Transform* parent = ParentOf(owner);
  if (!parent || !parent->isRect) return {0, 0};
  Rect pr = parent->LocalRect();
  Vec2 ref = Lerp(anchorMin, anchorMax, 0) + (anchorMax - anchorMin) * pivot;
  return {pr.x + ref.x * pr.width, pr.y + ref.y * pr.height};
}

Vec2 Transform::Size() const {
  if (!isRect) return {0, 0};
  if (hasRootSize) return rootSize;
  const Transform* parent = ParentOf(owner);
  Vec2 parentSize = (parent && parent->isRect) ? parent->Size() : Vec2{0, 0};
  // Spread anchors stretch with the parent: anchors 0 to 1 across a width of 200 with a sizeDelta
  // of -20 give 180. When the anchors meet, the size is sizeDelta alone.
  return (anchorMax - anchorMin) * parentSize + sizeDelta;
}

Rect Transform::LocalRect() const {
  Vec2 s = Size();
  return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Rect Transform::WorldRect() const {
  Rect r = LocalRect();
  Affine m = WorldAffine(*this, owner);
  Vec2 corners[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.width, r.y}),
                     m.Apply({r.x, r.y + r.height}), m.Apply({r.x + r.width, r.y + r.height})};
  // Rotation or a negative scale can make any corner the extreme one, so all four are compared.
  float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
  for (auto& c : corners) {
    minX = std::min(minX, c.x);
    maxX = std::max(maxX, c.x);
    minY = std::min(minY, c.y);
    maxY = std::max(maxY, c.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

Vec3 Transform::LocalPosition() const {
  if (!isRect) return position;
  Vec2 p = ParentAnchorPoint() + anchoredPosition;
  return {p.x, p.y, position.z};
}

void Transform::SetLocalPosition(Vec3 p) {
  if (isRect) {
    Vec2 anchored = Vec2{p.x, p.y} - ParentAnchorPoint();
    if (anchored == anchoredPosition && position.z == p.z) return;
    anchoredPosition = anchored;
    position.z = p.z;
  } else {
    if (position == p) return;
    position = p;
  }
  Changed();
}

Vec3 Transform::Position() const {
  Vec3 lp = LocalPosition();
  const GameObject* p = owner.Parent();
  if (!p) return lp;
  Vec2 w = WorldAffine(p->GetTransform(), *p).Apply({lp.x, lp.y});
  // Parent scale does not touch z; depths are plain sums.
  return {w.x, w.y, lp.z + p->GetTransform().Position().z};
}

void Transform::SetPosition(Vec3 world) {
  const GameObject* p = owner.Parent();
  if (!p) {
    SetLocalPosition(world);
    return;
  }
  // The parent's map is undone, not this object's own, because a local position is expressed in
  // the parent's space.
  Vec2 l = WorldAffine(p->GetTransform(), *p).Invert({world.x, world.y});
  SetLocalPosition({l.x, l.y, world.z - p->GetTransform().Position().z});
}

float Transform::Rotation() const {
  const Transform* parent = ParentOf(owner);
  return rotation + (parent ? parent->Rotation() : 0.0f);
}

void Transform::SetRotation(float worldDegrees) {
  const Transform* parent = ParentOf(owner);
  SetLocalRotation(worldDegrees - (parent ? parent->Rotation() : 0.0f));
}

Vec3 Transform::LossyScale() const {
  const Transform* parent = ParentOf(owner);
  if (!parent) return scale;
  Vec3 ps = parent->LossyScale();
  return {scale.x * ps.x, scale.y * ps.y, scale.z * ps.z};
}

Vec2 Transform::TransformPoint(Vec2 local) const { return WorldAffine(*this, owner).Apply(local); }

Vec2 Transform::InverseTransformPoint(Vec2 world) const {
  return WorldAffine(*this, owner).Invert(world);
}

Vec2 Transform::OffsetMin() const { return anchoredPosition - sizeDelta * pivot; }

Vec2 Transform::OffsetMax() const { return anchoredPosition + sizeDelta * (Vec2{1, 1} - pivot); }

// Moves the minimum corner and leaves the maximum where it is. With size 100, pivot 0.5 and
// anchored position 0, going from -50 to -30 gives offset 20, size 80 and position 10; the maximum
// stays 10 + 40 = 50.
void Transform::SetOffsetMin(Vec2 v) {
  if (isRect && v == OffsetMin()) return;
  MakeRect();
  Vec2 offset = v - OffsetMin();
  sizeDelta = sizeDelta - offset;
  anchoredPosition = anchoredPosition + offset * (Vec2{1, 1} - pivot);
  Changed();
}

// The mirror case: the pivot's share of the offset goes into the position so that the minimum
// corner stays put.
void Transform::SetOffsetMax(Vec2 v) {
  if (isRect && v == OffsetMax()) return;
  MakeRect();
  Vec2 offset = v - OffsetMax();
  sizeDelta = sizeDelta + offset;
  anchoredPosition = anchoredPosition + offset * pivot;
  Changed();
}

}  // namespace engine
