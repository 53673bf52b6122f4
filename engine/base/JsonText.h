#pragma once

#include <string>
#include <string_view>

namespace engine {

// A text as a JSON string, quotes included: quotes, backslashes and control characters
// escaped, and bytes that are not UTF-8 replaced by U+FFFD, so that any text the game sends
// makes valid JSON.
std::string JsonQuoted(std::string_view text);

}  // namespace engine
