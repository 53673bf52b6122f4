#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace game::checker {

// `amourette check [--resources DIR]`: checks the built-in story with DIR laid over it and
// prints one problem a line, then a summary. Exit code 0 when the story is clean, 1 when it
// is not, 2 for a bad command line.
int RunCheckCommand(const std::vector<std::string>& args,
                    const std::filesystem::path& builtinResources, std::ostream& out,
                    std::ostream& err);

}  // namespace game::checker
