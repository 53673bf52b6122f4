#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace game::map {

// `amourette map [--resources DIR] [--language CODE] [-o FILE.svg]`: draws the story (the
// built-in one, with DIR laid over it) as an SVG picture, into FILE or onto standard output.
// Exit code 0 when the map is drawn, 1 when the story cannot be drawn, 2 for a bad command
// line.
int RunMapCommand(const std::vector<std::string>& args,
                  const std::filesystem::path& builtinResources, std::ostream& out,
                  std::ostream& err);

}  // namespace game::map
