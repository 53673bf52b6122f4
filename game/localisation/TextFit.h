#pragma once

#include <string>

namespace engine {
class Text;
}

namespace game {

// Text widgets do not wrap, and interface texts differ in length from language to language.
// Writes the text broken at blanks into lines that fit the widget's width (by an average letter
// width for its font size); a text that fits, or a widget without a width, gets it unchanged.
// Texts of right-to-left languages are in display order once shaped, so their lines are taken
// from the right: the first line holds the words read first.
void WriteFitted(engine::Text& widget, const std::string& text, bool rightToLeft);

// The same breaking, for a line of `columns` letters at most; a word longer stays whole.
std::string BreakIntoLines(const std::string& text, std::size_t columns, bool rightToLeft);

// A text of one line as it was before it was broken: its lines joined by blanks (right to
// left, the last line first, as it stands in display order).
std::string JoinBrokenLines(const std::string& shown, bool rightToLeft);

}  // namespace game
