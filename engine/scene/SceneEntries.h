#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Node.h"

namespace engine {

// Where an object sits, as a scene file writes it. Every field is optional so that an
// override can change one of them and keep the rest.
struct Placement {
  // Set by <rect> (an interface object) or <transform> (a plain one).
  std::optional<bool> rect;
  std::optional<Vec3> position;   // plain: local position; rect: anchored position (and z)
  std::optional<float> rotation;  // degrees about z
  std::optional<Vec3> scale;
  std::optional<Vec2> anchorMin, anchorMax, pivot, size, offsetMin, offsetMax;

  // Takes every field that `over` sets.
  void Merge(const Placement& over);
};

struct OverrideEntry;

// One item of an object tree as read from a file: an object, or (with prefabPath) the
// inclusion of a prefab's objects. After prefab expansion only objects remain.
struct ObjectEntry {
  std::string prefabPath;  // non-empty: this item includes that prefab
  std::string name;        // the object's name; for an include, a new name for its top (or "")
  std::string tag = "Untagged";
  bool active = true;
  Placement placement;
  std::vector<Node> components;  // each <component> element, whole
  std::vector<ObjectEntry> children;
  std::vector<OverrideEntry> overrides;  // includes only
  std::string source;
  int line = 0;

  bool IsInclude() const { return !prefabPath.empty(); }
};

// Changes to an object of an included prefab (or, at the top of a file, to an object of the
// file), found by path.
struct OverrideEntry {
  std::string path;
  std::optional<std::string> name, tag;
  std::optional<bool> active;
  Placement placement;
  std::vector<Node> components;       // added, or merged into the first one of the same class
  std::vector<ObjectEntry> children;  // added as the last children
  std::string source;
  int line = 0;
};

// A scene or prefab file as read: its top items and the overrides written at its top.
struct SceneFile {
  std::string source;
  std::vector<ObjectEntry> items;
  std::vector<OverrideEntry> overrides;
};

}  // namespace engine
