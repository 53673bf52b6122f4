#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Alignment.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A text in a rectangle: UTF-8, a font resource, a size, one of nine alignments, a colour. Line
// breaks in the text start new lines; it is not wrapped here (the game wraps its own lines).
// Drawing is the desktop backend's; headless runs read the text and estimate its width.
class Text : public Graphic {
 public:
  using Alignment = engine::Alignment;

  Text() : Graphic({0.2f, 0.2f, 0.2f, 1}, false) {}

  const std::string& GetText() const { return text; }
  void SetText(const std::string& utf8);
  // A font resource path ("Fonts/DejaVuSans"); empty for the backend's default font.
  const std::string& Font() const { return font; }
  void SetFont(const std::string& resourcePath);
  int FontSize() const { return fontSize; }
  void SetFontSize(int size);
  Alignment GetAlignment() const { return alignment; }
  void SetAlignment(Alignment a);
  // Line height as a multiple of the font size.
  float LineSpacing() const { return lineSpacing; }
  void SetLineSpacing(float spacing);

  // The lines as shown: split at each line break ("\n"; a "\r" before it is dropped).
  std::vector<std::string_view> Lines() const;
  // A rough size for headless use: average glyph width of 0.5 em, lines of one font size
  // times the line spacing.
  float EstimateWidth() const;
  float EstimateHeight() const;

  void Configure(const Node& node) override;

 private:
  std::string text;
  std::string font;
  int fontSize = 14;
  Alignment alignment = Alignment::UpperLeft;
  float lineSpacing = 1;
};

}  // namespace engine
