/*
 * Splits a text into lines and keeps each one, trimmed, as a name, leaving out blank lines and
 * those that start with '#'.
 */
#include "engine/scene/BuildList.h"

namespace engine {

std::vector<std::string> ParseBuildList(std::string_view text) {
  std::vector<std::string> names;
  constexpr std::string_view blanks = " \t\r";
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // After a last line without a line end nothing remains, which ends the loop.
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    size_t first = line.find_first_not_of(blanks);
    if (first == std::string_view::npos) continue;
    line = line.substr(first, line.find_last_not_of(blanks) - first + 1);
    if (line.front() == '#') continue;
    names.emplace_back(line);
  }
  return names;
}

}  // namespace engine
