#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace game {

// Small text helpers of the text box, counting characters (code points), not bytes, so that
// Arabic and Farsi lines wrap and type like Latin ones.
namespace text_layout {

// The line break the box writes and splits at.
inline constexpr std::string_view kLineBreak = "\n";

// Number of characters in UTF-8 text.
size_t CharacterCount(std::string_view utf8);
// The text cut into its characters, each one UTF-8 sequence.
std::vector<std::string> Characters(std::string_view utf8);
// Wraps at spaces so that no line holds width characters or more before its break; a word
// longer than that stays whole on a line of its own. Text not longer than width is unchanged.
std::string Wrap(const std::string& text, size_t width);
// Splits at every line break; empty pieces are kept.
std::vector<std::string> SplitLines(const std::string& text);

}  // namespace text_layout
}  // namespace game
