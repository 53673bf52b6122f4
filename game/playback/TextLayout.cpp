/*
 * Cuts UTF-8 text into characters, lines and wrapped lines for the text box.
 */
#include "game/playback/TextLayout.h"

#include "engine/ui/Utf8.h"

namespace game::text_layout {
namespace {

// Gives at least one piece, even for empty text: "a", two breaks and "b" give "a", "", "b". The
// separator must not be empty, or the search would never advance.
std::vector<std::string> Split(const std::string& text, std::string_view separator) {
  std::vector<std::string> pieces;
  size_t start = 0;
  while (true) {
    size_t end = text.find(separator, start);
    if (end == std::string::npos) {
      pieces.push_back(text.substr(start));
      return pieces;
    }
    pieces.push_back(text.substr(start, end - start));
    start = end + separator.size();
  }
}

}  // namespace

size_t CharacterCount(std::string_view utf8) { return engine::CodePointCount(utf8); }

std::vector<std::string> Characters(std::string_view utf8) { return engine::SplitCodePoints(utf8); }

std::string Wrap(const std::string& text, size_t width) {
  if (CharacterCount(text) <= width) return text;
  // Every space splits, so two spaces give an empty word that still takes its space.
  std::vector<std::string> words = Split(text, " ");
  std::string out;
  // The division requires a width above zero.
  out.reserve(text.size() + text.size() / width + 1);
  size_t count = 0;
  for (size_t i = 0; i < words.size(); ++i) {
    size_t length = CharacterCount(words[i]);
    // count includes the space after each word. At width 40 and count 35, a word of 4 fits (39)
    // and one of 5 (40) starts a new line with count 6.
    if (length + count < width) {
      count += length + 1;
    } else {
      out += kLineBreak;
      count = length + 1;
    }
    out += words[i];
    if (i + 1 < words.size()) out += ' ';
  }
  return out;
}

std::vector<std::string> SplitLines(const std::string& text) { return Split(text, kLineBreak); }

}  // namespace game::text_layout
