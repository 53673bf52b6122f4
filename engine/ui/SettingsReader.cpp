/*
 * Turns a scene node's text attributes into typed fields and warns about what does not fit.
 * Lookups go through Find, which records the name in asked even when the attribute is absent.
 * WarnUnknown compares the node with that record, so it must come after the last Read. Text that
 * does not parse goes to Bad, which puts the location from Where in front of the message.
 */
#include "engine/ui/SettingsReader.h"

#include <algorithm>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Numbers.h"
#include "engine/core/Component.h"

namespace engine {
bool ParseVec2(std::string_view text, Vec2& out) {
  std::vector<float> v;
  // Parsing into a temporary list leaves the caller's value untouched unless there are exactly two
  // numbers.
  if (!ParseFloatList(text, v) || v.size() != 2) return false;
  out = {v[0], v[1]};
  return true;
}

bool ParseColor(std::string_view text, Color& out) {
  std::vector<float> v;
  if (!ParseFloatList(text, v) || (v.size() != 3 && v.size() != 4)) return false;
  // Alpha defaults to opaque: "1 0 0" becomes 1, 0, 0, 1.
  out = {v[0], v[1], v[2], v.size() == 4 ? v[3] : 1.0f};
  return true;
}

std::string SettingsReader::Where() const {
  // As scene problems are written: "Scenes/MainMenu:12: ".
  std::string where = node.source;
  if (node.line > 0) where += (where.empty() ? "line " : ":") + std::to_string(node.line);
  if (!where.empty()) where += ": ";
  return where + owner + ": ";
}

// Testing for a setting also counts as asking, so WarnUnknown will not report it.
bool SettingsReader::Has(std::string_view name) const { return Find(name) != nullptr; }

const std::string* SettingsReader::Find(std::string_view name) const {
  if (std::find(asked.begin(), asked.end(), name) == asked.end()) asked.emplace_back(name);
  return node.Find(name);
}

void SettingsReader::Bad(std::string_view name, std::string_view value,
                         std::string_view expected) const {
  Log::Warning(Where() + std::string(name) + " \"" + std::string(value) + "\" is not " +
               std::string(expected));
}

void SettingsReader::WarnUnknown(std::initializer_list<std::string_view> childTags) const {
  for (const auto& [name, value] : node.attributes)
    if (std::find(asked.begin(), asked.end(), name) == asked.end())
      Log::Warning(Where() + "unknown setting '" + name + "'");
  // Child elements are not recorded by Find, so the caller must list the tags it handles itself.
  for (const Node& child : node.children)
    if (std::find(childTags.begin(), childTags.end(), child.tag) == childTags.end())
      Log::Warning(Where() + "unknown element <" + child.tag + ">");
}

void SettingsReader::ReadEnabled(Component& component) const {
  bool on = component.Enabled();
  Read("enabled", on);
  // Works in one direction only: "enabled" set to true does not switch on a component that is
  // already off.
  if (!on) component.SetEnabled(false);
}

void SettingsReader::Read(std::string_view name, std::string& out) const {
  if (const std::string* v = Find(name)) out = *v;
}

void SettingsReader::Read(std::string_view name, float& out) const {
  // An absent attribute is no error and leaves the field alone; only text that is present and
  // unreadable gets a warning.
  if (const std::string* v = Find(name); v && !ParseFloat(*v, out)) Bad(name, *v, "a number");
}

void SettingsReader::Read(std::string_view name, int& out) const {
  if (const std::string* v = Find(name); v && !ParseInt(*v, out)) Bad(name, *v, "a whole number");
}

void SettingsReader::Read(std::string_view name, bool& out) const {
  if (const std::string* v = Find(name); v && !ParseBool(*v, out)) Bad(name, *v, "true or false");
}

void SettingsReader::Read(std::string_view name, Vec2& out) const {
  if (const std::string* v = Find(name); v && !ParseVec2(*v, out)) Bad(name, *v, "two numbers");
}

void SettingsReader::Read(std::string_view name, Color& out) const {
  if (const std::string* v = Find(name); v && !ParseColor(*v, out))
    Bad(name, *v, "a colour (r g b a, 0 to 1)");
}

}  // namespace engine
