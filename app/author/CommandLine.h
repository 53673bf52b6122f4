#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace game::author {

// What every author command exits with for a bad command line.
constexpr int kBadCommandLine = 2;

// An author command's name ("map", as in "amourette map: ..."), its usage text and the options
// it takes besides --resources DIR.
struct Command {
  const char* name;
  const char* usage;
  bool takesLanguage = false;  // --language CODE
  bool takesOutput = false;    // -o FILE, --output FILE
};

// What the command line asked for.
struct Request {
  std::optional<std::filesystem::path> overlay;
  std::string language = "_usa";
  std::optional<std::filesystem::path> output;
};

// Reads the options, each as `--name value` or `--name=value`, into the request. Nothing when
// the command goes on; otherwise the exit code, with what the author is to read written
// already: 0 after --help, kBadCommandLine for a bad command line or a --resources folder that
// cannot be read.
std::optional<int> ReadCommandLine(const Command& command, const std::vector<std::string>& args,
                                   Request& request, std::ostream& out, std::ostream& err);

}  // namespace game::author
