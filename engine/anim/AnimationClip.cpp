#include "engine/anim/AnimationClip.h"

#include <algorithm>

namespace engine {

AnimValue Curve::Sample(float time) const {
  if (keys.size() == 1 || time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // The first key after time; the one before it starts the segment. Curves have few keys.
  auto next = keys.begin() + 1;
  if (keys.size() <= 8) {
    while (next->time <= time) ++next;
  } else {
    next = std::upper_bound(keys.begin(), keys.end(), time,
                            [](float t, const CurveKey& k) { return t < k.time; });
  }
  const CurveKey& b = *next;
  const CurveKey& a = *(next - 1);
  if (a.constant || IsDiscrete(shape)) return a.value;
  float span = b.time - a.time;
  float t = span > 0 ? (time - a.time) / span : 1;
  return Mix(shape, a.value, b.value, t);
}

}  // namespace engine
