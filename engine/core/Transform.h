#pragma once

#include "engine/base/Math.h"

namespace engine {

class GameObject;

// Position, rotation about z (degrees) and scale of an object relative to its parent. An
// interface object (IsRect) is placed by anchors, pivot, anchored position and size inside its
// parent's rectangle instead; its local position follows from those.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;
  void CopyFrom(const Transform& other);

  Vec3 LocalPosition() const;
  void SetLocalPosition(Vec3 p);
  float LocalRotation() const { return rotation; }
  void SetLocalRotation(float degrees);
  Vec3 LocalScale() const { return scale; }
  void SetLocalScale(Vec3 s);

  Vec3 Position() const;  // world
  void SetPosition(Vec3 world);
  float Rotation() const;  // world, degrees
  void SetRotation(float worldDegrees);
  Vec3 LossyScale() const;

  // World point of a local point, and back.
  Vec2 TransformPoint(Vec2 local) const;
  Vec2 InverseTransformPoint(Vec2 world) const;

  // Interface placement.
  bool IsRect() const { return isRect; }
  void MakeRect();
  Vec2 AnchorMin() const { return anchorMin; }
  Vec2 AnchorMax() const { return anchorMax; }
  Vec2 Pivot() const { return pivot; }
  Vec2 AnchoredPosition() const { return anchoredPosition; }
  Vec2 SizeDelta() const { return sizeDelta; }
  // Setters change nothing (and mark nothing) when given the value already set.
  void SetAnchorMin(Vec2 v) { SetRectField(anchorMin, v); }
  void SetAnchorMax(Vec2 v) { SetRectField(anchorMax, v); }
  void SetAnchors(Vec2 min, Vec2 max) {
    SetRectField(anchorMin, min);
    SetRectField(anchorMax, max);
  }
  void SetPivot(Vec2 v) { SetRectField(pivot, v); }
  void SetAnchoredPosition(Vec2 v) { SetRectField(anchoredPosition, v); }
  void SetSizeDelta(Vec2 v) { SetRectField(sizeDelta, v); }
  // Corner offsets relative to the anchor corners.
  Vec2 OffsetMin() const;
  Vec2 OffsetMax() const;
  void SetOffsetMin(Vec2 v);
  void SetOffsetMax(Vec2 v);
  // A root rectangle (a canvas) has a size of its own instead of a parent's rectangle.
  void SetRootSize(Vec2 size);
  bool HasRootSize() const { return hasRootSize; }

  // Size of the rectangle; zero for a plain transform.
  Vec2 Size() const;
  // The rectangle in local space (pivot at the origin).
  Rect LocalRect() const;
  // The rectangle in world space (axis-aligned bounds of the rotated corners).
  Rect WorldRect() const;

  // Bumped on every change of this transform; renderers use it to notice motion. A change also
  // marks the world changed.
  unsigned Version() const { return version; }

 private:
  void Changed();
  void SetRectField(Vec2& field, Vec2 value) {
    if (isRect && field == value) return;
    MakeRect();
    field = value;
    Changed();
  }
  Vec2 ParentAnchorPoint() const;

  GameObject& owner;
  Vec3 position;  // plain transforms; for rects only z is used
  float rotation = 0;
  Vec3 scale{1, 1, 1};
  bool isRect = false;
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition;
  Vec2 sizeDelta{100, 100};
  bool hasRootSize = false;
  Vec2 rootSize;
  unsigned version = 0;
};

}  // namespace engine
