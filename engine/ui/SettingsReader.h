#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Node.h"
#include "engine/base/Numbers.h"

namespace engine {

class Component;

// Reads a component's settings from its scene-file node into fields that already hold their
// defaults. A value that does not read as its kind keeps the default and gives a warning that
// names the file, the line and the setting, so an author can find it. Every setting asked for
// counts as known; WarnUnknown then names the attributes and child elements nobody asked for
// (a misspelt setting would otherwise do nothing without a word).
class SettingsReader {
 public:
  SettingsReader(const Node& node, std::string owner) : node(node), owner(std::move(owner)) {}

  bool Has(std::string_view name) const;
  const std::string* Find(std::string_view name) const;
  void Read(std::string_view name, std::string& out) const;
  void Read(std::string_view name, float& out) const;
  void Read(std::string_view name, int& out) const;
  void Read(std::string_view name, bool& out) const;
  void Read(std::string_view name, Vec2& out) const;
  void Read(std::string_view name, Color& out) const;
  // "enabled": false switches the component off before it wakes.
  void ReadEnabled(Component& component) const;
  // Writes the warning for a value the caller could not use.
  void Bad(std::string_view name, std::string_view value, std::string_view expected) const;
  void WarnUnknown(std::initializer_list<std::string_view> childTags = {}) const;

 private:
  std::string Where() const;

  const Node& node;
  std::string owner;
  mutable std::vector<std::string> asked{"class"};
};

// The same readings without a node, for code that gets text from elsewhere (the numbers and
// booleans are in Numbers.h). "x y"
bool ParseVec2(std::string_view text, Vec2& out);
// "r g b" or "r g b a", each 0 to 1.
bool ParseColor(std::string_view text, Color& out);

}  // namespace engine
