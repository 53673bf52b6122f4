/*
 * Keeps one process-wide table, indexed by property, of the functions that read and write widget
 * properties.
 */
#include "engine/anim/WidgetAccess.h"

#include <array>
#include <mutex>

namespace engine {

namespace {

// Relies on GroupBlocksTouches being the last enumerator; one added after it would index past the
// arrays.
constexpr size_t propertyCount = static_cast<size_t>(AnimatedProperty::GroupBlocksTouches) + 1;

struct AccessTable {
  std::mutex mutex;
  std::array<WidgetAccess, propertyCount> access;
  std::array<bool, propertyCount> set{};
};

AccessTable& Table() {
  static AccessTable table;
  return table;
}

}  // namespace

void SetWidgetAccess(AnimatedProperty property, WidgetAccess access) {
  AccessTable& t = Table();
  std::lock_guard lock(t.mutex);
  auto i = static_cast<size_t>(property);
  t.access[i] = std::move(access);
  t.set[i] = true;
}

const WidgetAccess* FindWidgetAccess(AnimatedProperty property) {
  AccessTable& t = Table();
  std::lock_guard lock(t.mutex);
  auto i = static_cast<size_t>(property);
  // The pointer stays valid until the table is destroyed, but the lock covers only the lookup, not
  // later use of the entry.
  return t.set[i] ? &t.access[i] : nullptr;
}

}  // namespace engine
