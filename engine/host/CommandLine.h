#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One line of the headless command language, split up: `tap "Play now"  # a comment` gives
// verb "tap", words {"Play now"}, firstQuoted, rest "\"Play now\"".
struct CommandLine {
  std::string verb;
  std::vector<std::string> words;  // arguments; quotes removed; \" \\ \n \t inside them unescaped
  bool firstQuoted = false;        // the first argument was written in double quotes
  std::string rest;   // the text after the verb as written, comment and outer blanks removed
  std::string error;  // what is wrong with the line's quoting, if anything
};

// nullopt for a blank line or a comment. "#" starts a comment at the start of the line or
// after a blank, outside quotes.
std::optional<CommandLine> ParseCommandLine(std::string_view line);

// Text from a command line as an error message repeats it: its first 200 characters (then
// "..."), control characters escaped, so that a very long line is not echoed whole.
std::string EchoText(std::string_view text);
constexpr size_t kEchoedCharacters = 200;

// "text" with " and \ escaped and line breaks and tabs as \n and \t: one line, read back the same.
std::string Quote(std::string_view text);

}  // namespace engine
