/*
 * Keeps a text widget's content and style and derives its lines and rough size from them. Each
 * setter returns early on an unchanged value and otherwise marks the world changed. Configure
 * fills the fields directly, without the setters. Both estimates split the text anew through Lines
 * on every call.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/SettingsReader.h"
#include "engine/ui/Utf8.h"

namespace engine {

void Text::SetText(const std::string& utf8) {
  if (utf8 == text) return;
  text = utf8;
  GetWorld().MarkChanged();
}

void Text::SetFont(const std::string& resourcePath) {
  if (resourcePath == font) return;
  font = resourcePath;
  GetWorld().MarkChanged();
}

void Text::SetFontSize(int size) {
  // Clamped before the comparison, so SetFontSize(0) on a text already at size 1 counts as no
  // change.
  size = std::max(size, 1);
  if (size == fontSize) return;
  fontSize = size;
  GetWorld().MarkChanged();
}

void Text::SetAlignment(Alignment a) {
  if (a == alignment) return;
  alignment = a;
  GetWorld().MarkChanged();
}

void Text::SetLineSpacing(float spacing) {
  if (spacing == lineSpacing) return;
  lineSpacing = spacing;
  GetWorld().MarkChanged();
}

// The views point into `text`, so they must not outlive the next SetText. The result is never
// empty: "" gives one empty line and "a\n" gives two.
std::vector<std::string_view> Text::Lines() const {
  std::vector<std::string_view> lines;
  std::string_view rest = text;
  while (true) {
    size_t nl = rest.find('\n');
    std::string_view line = rest.substr(0, nl);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (nl == std::string_view::npos) break;
    rest.remove_prefix(nl + 1);
  }
  return lines;
}

float Text::EstimateWidth() const {
  size_t widest = 0;
  for (std::string_view line : Lines()) widest = std::max(widest, CodePointCount(line));
  // "abc\nde" at size 14 gives 3 * 14 * 0.5 = 21.
  return static_cast<float>(widest) * fontSize * 0.5f;
}

float Text::EstimateHeight() const {
  return static_cast<float>(Lines().size()) * fontSize * lineSpacing;
}

void Text::Configure(const Node& node) {
  Component::Configure(node);
  SettingsReader read(node, "Text");
  read.Read("text", text);
  read.Read("font", font);
  read.Read("fontSize", fontSize);
  fontSize = std::max(fontSize, 1);
  read.Read("lineSpacing", lineSpacing);
  if (const std::string* a = read.Find("alignment"); a && !ParseAlignment(*a, alignment))
    read.Bad("alignment", *a, "an alignment (UpperLeft ... LowerRight)");
  ConfigureGraphic(read);
  read.WarnUnknown();
}

}  // namespace engine
