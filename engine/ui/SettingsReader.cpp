#include "engine/ui/SettingsReader.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Component.h"

namespace engine {
namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() &&
         (s.front() == ' ' || s.front() == '\t' || s.front() == '\n' || s.front() == '\r'))
    s.remove_prefix(1);
  while (!s.empty() &&
         (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

bool ParseFloats(std::string_view text, std::vector<float>& out) {
  out.clear();
  text = Trim(text);
  while (!text.empty()) {
    size_t end = text.find_first_of(" \t,");
    std::string_view word = text.substr(0, end);
    float v = 0;
    if (!ParseFloat(word, v)) return false;
    out.push_back(v);
    if (end == std::string_view::npos) break;
    text = Trim(text.substr(end + 1));
  }
  return true;
}

}  // namespace

bool ParseFloat(std::string_view text, float& out) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  float v = 0;
  auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size()) return false;
  out = v;
  return true;
}

bool ParseInt(std::string_view text, int& out) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int v = 0;
  auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size()) return false;
  out = v;
  return true;
}

bool ParseBool(std::string_view text, bool& out) {
  text = Trim(text);
  if (text == "true" || text == "1") {
    out = true;
    return true;
  }
  if (text == "false" || text == "0") {
    out = false;
    return true;
  }
  return false;
}

bool ParseVec2(std::string_view text, Vec2& out) {
  std::vector<float> v;
  if (!ParseFloats(text, v) || v.size() != 2) return false;
  out = {v[0], v[1]};
  return true;
}

bool ParseColor(std::string_view text, Color& out) {
  std::vector<float> v;
  if (!ParseFloats(text, v) || (v.size() != 3 && v.size() != 4)) return false;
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
  for (const Node& child : node.children)
    if (std::find(childTags.begin(), childTags.end(), child.tag) == childTags.end())
      Log::Warning(Where() + "unknown element <" + child.tag + ">");
}

void SettingsReader::ReadEnabled(Component& component) const {
  bool on = component.Enabled();
  Read("enabled", on);
  if (!on) component.SetEnabled(false);
}

void SettingsReader::Read(std::string_view name, std::string& out) const {
  if (const std::string* v = Find(name)) out = *v;
}

void SettingsReader::Read(std::string_view name, float& out) const {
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
