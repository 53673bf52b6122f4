/*
 * Lays one placement over another, field by field.
 */
#include "engine/scene/SceneEntries.h"

namespace engine {

void Placement::Merge(const Placement& over) {
  auto take = [](auto& field, const auto& value) {
    // An unset field means "no change", so an override can set a value but cannot clear one.
    if (value) field = value;
  };
  take(rect, over.rect);
  take(position, over.position);
  take(rotation, over.rotation);
  take(scale, over.scale);
  take(anchorMin, over.anchorMin);
  take(anchorMax, over.anchorMax);
  take(pivot, over.pivot);
  take(size, over.size);
  take(offsetMin, over.offsetMin);
  take(offsetMax, over.offsetMax);
}

}  // namespace engine
