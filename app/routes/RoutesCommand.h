#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace game::routes {

// `amourette routes [--resources DIR] [--language CODE]`: plays every branch of the story (the
// built-in one, with DIR laid over it) headless through the game, prints a line per play, then
// what was never reached and every problem met. Exit code 0 when every branch was played
// cleanly, 1 otherwise, 2 for a bad command line.
int RunRoutesCommand(const std::vector<std::string>& args,
                     const std::filesystem::path& builtinResources, std::ostream& out,
                     std::ostream& err);

}  // namespace game::routes
