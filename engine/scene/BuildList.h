#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The resource that gives scenes their build numbers: one scene name a line, the first is
// number 0. Blank lines and lines starting with "#" are skipped; blanks around names dropped.
inline constexpr std::string_view kBuildListPath = "Scenes/BuildList";

std::vector<std::string> ParseBuildList(std::string_view text);

}  // namespace engine
