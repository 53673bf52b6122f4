#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Text widgets hold UTF-8; lengths the player sees count code points, not bytes.
size_t CodePointCount(std::string_view utf8);
// The first `count` code points.
std::string FirstCodePoints(std::string_view utf8, size_t count);
// Removes the last code point; false when the text is empty.
bool PopLastCodePoint(std::string& utf8);
// Typed text without control characters (line breaks, tabs, escapes): what an input line keeps.
std::string WithoutControlCharacters(std::string_view utf8);

}  // namespace engine
