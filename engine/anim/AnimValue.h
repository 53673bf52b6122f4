#pragma once

namespace engine {

// What kind of value a curve carries; it decides how keys are read and how values blend.
enum class ValueShape { Number, Vec2, Vec3, Color, Flag, Sprite };

// One sampled property value. Numbers use f[0], vectors f[0..2], colours f[0..3]; a flag is
// f[0] (0 or 1); a sprite is an index into its controller's sprite table (-1: no sprite).
struct AnimValue {
  float f[4] = {0, 0, 0, 0};
  int sprite = -1;
};

inline int ComponentCount(ValueShape shape) {
  switch (shape) {
    case ValueShape::Number:
      return 1;
    case ValueShape::Vec2:
      return 2;
    case ValueShape::Vec3:
      return 3;
    case ValueShape::Color:
      return 4;
    case ValueShape::Flag:
    case ValueShape::Sprite:
      return 0;
  }
  return 0;
}

inline bool IsDiscrete(ValueShape shape) {
  return shape == ValueShape::Flag || shape == ValueShape::Sprite;
}

// a moved t of the way to b. Flags and sprites cannot be part-way: they take b from the middle on.
inline AnimValue Mix(ValueShape shape, const AnimValue& a, const AnimValue& b, float t) {
  if (t >= 1) return b;
  if (t <= 0) return a;
  if (IsDiscrete(shape)) return t >= 0.5f ? b : a;
  // All four components: the unused ones are zero on both sides and stay zero.
  AnimValue out;
  for (int i = 0; i < 4; ++i) out.f[i] = a.f[i] + (b.f[i] - a.f[i]) * t;
  return out;
}

inline bool SameValue(ValueShape shape, const AnimValue& a, const AnimValue& b) {
  if (shape == ValueShape::Sprite) return a.sprite == b.sprite;
  if (shape == ValueShape::Flag) return (a.f[0] != 0) == (b.f[0] != 0);
  int n = ComponentCount(shape);
  for (int i = 0; i < n; ++i)
    if (a.f[i] != b.f[i]) return false;
  return true;
}

}  // namespace engine
