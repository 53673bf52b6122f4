#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The one UTF-8 decoder: text widgets, the typed letters of the text box, line lengths, fonts
// and the Arabic shaper all count and split text by it, so they agree on what a letter is.
// A byte that does not start a well-formed sequence (a stray continuation byte, an overlong
// form, a surrogate, past U+10FFFF, cut short) stands for one U+FFFD.
//
// The code point at `at` and the number of bytes it takes (at least 1; 0 at the end).
std::size_t DecodeCodePoint(std::string_view utf8, std::size_t at, char32_t& codePoint);
std::vector<char32_t> DecodeUtf8(std::string_view utf8);
// Appends the code point's UTF-8 form (U+FFFD for one that has none).
void AppendUtf8(std::string& utf8, char32_t codePoint);

// Lengths the player sees count code points, not bytes.
size_t CodePointCount(std::string_view utf8);
// Each code point's bytes, in order.
std::vector<std::string> SplitCodePoints(std::string_view utf8);
// The first `count` code points.
std::string FirstCodePoints(std::string_view utf8, size_t count);
// Removes the last code point; false when the text is empty.
bool PopLastCodePoint(std::string& utf8);
// Typed text without control characters (line breaks, tabs, escapes): what an input line keeps.
std::string WithoutControlCharacters(std::string_view utf8);

}  // namespace engine
