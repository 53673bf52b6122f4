/*
 * Breaks text into lines that fit a widget, by an estimated letter width and not by measuring
 * glyphs. WriteFitted turns the widget's width into columns, BreakIntoLines splits at the text's
 * own line breaks, and BreakLine fills lines word by word. JoinBrokenLines goes the other way and
 * makes one line again. Right-to-left text comes in display order, so its last word is read first.
 */
#include "game/localisation/TextFit.h"

#include <algorithm>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

namespace game {
namespace {

// Wider than the widgets' own estimate: the bold fonts of the menus run wide.
constexpr float kLetterWidth = 0.6f;  // of the font size

std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::size_t start = 0;
  while (start <= line.size()) {
    const std::size_t blank = line.find(' ', start);
    const std::size_t end = blank == std::string::npos ? line.size() : blank;
    if (end > start) words.push_back(line.substr(start, end - start));
    if (blank == std::string::npos) break;
    start = blank + 1;
  }
  return words;
}

std::string Joined(const std::vector<std::string>& words) {
  std::string out;
  for (const std::string& word : words) out += (out.empty() ? "" : " ") + word;
  return out;
}

// One line of the text, broken into lines of at most `columns` letters.
std::vector<std::string> BreakLine(const std::string& line, std::size_t columns, bool rightToLeft) {
  if (engine::CodePointCount(line) <= columns) return {line};
  std::vector<std::string> words = Words(line);
  // Right to left, the words read first stand at the end of the display-order line.
  if (rightToLeft) std::reverse(words.begin(), words.end());
  std::vector<std::string> lines;
  std::vector<std::string> current;
  std::size_t length = 0;
  for (const std::string& word : words) {
    const std::size_t letters = engine::CodePointCount(word);
    // With 10 columns, "one two three four" breaks after "two", as 7 + 1 + 5 is 13, and "three
    // four" fills 10 exactly. A word wider than the columns stays whole on its own line.
    if (!current.empty() && length + 1 + letters > columns) {
      lines.push_back(Joined(current));
      current.clear();
      length = 0;
    }
    length += (current.empty() ? 0 : 1) + letters;
    if (rightToLeft)
      current.insert(current.begin(), word);
    else
      current.push_back(word);
  }
  if (!current.empty()) lines.push_back(Joined(current));
  return lines;
}

}  // namespace

std::string BreakIntoLines(const std::string& text, std::size_t columns, bool rightToLeft) {
  if (columns == 0) return text;
  std::string out;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find('\n', start);
    const std::string line = text.substr(start, end == std::string::npos ? end : end - start);
    // Testing out alone is not enough: after an empty first line it is still empty, yet the second
    // line needs its break.
    for (const std::string& piece : BreakLine(line, columns, rightToLeft))
      out += (out.empty() && start == 0 ? "" : "\n") + piece;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return out;
}

std::string JoinBrokenLines(const std::string& shown, bool rightToLeft) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = shown.find('\n', start);
    lines.push_back(shown.substr(start, end == std::string::npos ? end : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  // Later lines hold the left part of the display order, so "two one" above "four three" joins to
  // "four three two one".
  if (rightToLeft) std::reverse(lines.begin(), lines.end());
  return Joined(lines);
}

void WriteFitted(engine::Text& widget, const std::string& text, bool rightToLeft) {
  const float width = widget.GetTransform().Size().x;
  const float letter = static_cast<float>(widget.FontSize()) * kLetterWidth;
  if (width <= 0 || letter <= 0) {
    widget.SetText(text);
    return;
  }
  // At least one column, since 0 tells BreakIntoLines not to break at all. A width of 320 at font
  // size 20 gives letters of 12 and so 26 columns.
  const auto columns = static_cast<std::size_t>(std::max(1.0f, width / letter));
  widget.SetText(BreakIntoLines(text, columns, rightToLeft));
}

}  // namespace game
