// The command line every author command reads: its options, its errors and the folder check.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/author/CommandLine.h"

namespace game::author {
namespace {

namespace fs = std::filesystem;

// This command takes neither a language nor an output, so those options are unknown to it; the
// next one takes both.
const Command kCheck{.name = "check", .usage = "usage of check\n"};
const Command kMap{
    .name = "map", .usage = "usage of map\n", .takesLanguage = true, .takesOutput = true};

TEST(AuthorCommandLine, ReadsEachOptionInBothForms) {
  const std::string folder = fs::temp_directory_path().string();
  // The temporary folder exists, so it passes the folder check. The second list also changes the
  // order of the options.
  for (const auto& args :
       {std::vector<std::string>{"--resources", folder, "--language", "_fr", "-o", "map.svg"},
        std::vector<std::string>{"--output=map.svg", "--language=_fr", "--resources=" + folder}}) {
    Request request;
    std::ostringstream out, err;
    EXPECT_EQ(ReadCommandLine(kMap, args, request, out, err), std::nullopt) << err.str();
    EXPECT_EQ(request.overlay, fs::path(folder));
    EXPECT_EQ(request.language, "_fr");
    EXPECT_EQ(request.output, fs::path("map.svg"));
    // A line that is read successfully prints nothing to either stream.
    EXPECT_EQ(out.str() + err.str(), "");
  }
  // With no arguments only the language has a default; the folder and the output stay unset.
  Request defaults;
  std::ostringstream out, err;
  EXPECT_EQ(ReadCommandLine(kMap, {}, defaults, out, err), std::nullopt);
  EXPECT_EQ(defaults.overlay, std::nullopt);
  EXPECT_EQ(defaults.language, "_usa");
  EXPECT_EQ(defaults.output, std::nullopt);
}

TEST(AuthorCommandLine, HelpAndBadLinesStopTheCommand) {
  const std::string missing = (fs::temp_directory_path() / "no such folder here").string();
  struct Case {
    const Command& command;
    std::vector<std::string> args;
    int exitCode;
    std::string out;
    std::string err;  // the usage follows a bad command line's message
  };
  // Help wins over the folder "x" given before it and exits with 0. Only long options take "=",
  // and help takes no value. An option given twice is refused even with the same value, and "-o"
  // counts as "--output", the name the message uses. Repeated folders are reported as such, with
  // no word on whether "a" or "b" exists.
  const std::vector<Case> cases = {
      {kMap, {"--resources", "x", "-h"}, 0, "usage of map\n", ""},
      {kCheck, {"--help"}, 0, "usage of check\n", ""},
      {kCheck, {"--language", "_fr"}, 2, "", "amourette check: unknown argument '--language'\n"},
      {kMap, {"-o=map.svg"}, 2, "", "amourette map: unknown argument '-o=map.svg'\n"},
      {kMap, {"--help=me"}, 2, "", "amourette map: unknown argument '--help=me'\n"},
      {kMap, {"--language"}, 2, "", "amourette map: --language needs a value\n"},
      {kCheck,
       {"--resources="},
       2,
       "",
       "amourette check: --resources needs a value, not an empty text\n"},
      {kMap,
       {"--language", "_xx"},
       2,
       "",
       "amourette map: --language: '_xx' is not a language code of the game (as _usa)\n"},
      {kMap,
       {"--language=_fr", "--language", "_fr"},
       2,
       "",
       "amourette map: --language given twice\n"},
      {kMap, {"-o", "a.svg", "--output=b.svg"}, 2, "", "amourette map: --output given twice\n"},
      {kCheck,
       {"--resources", "a", "--resources", "b"},
       2,
       "",
       "amourette check: --resources given twice\n"},
  };
  for (const Case& c : cases) {
    Request request;
    std::ostringstream out, err;
    const std::optional<int> stop = ReadCommandLine(c.command, c.args, request, out, err);
    EXPECT_EQ(stop, c.exitCode) << c.args.front();
    EXPECT_EQ(out.str(), c.out) << c.args.front();
    // An empty expected error marks a help case, where the usage goes to the output instead;
    // adding it here would make those cases fail.
    EXPECT_EQ(err.str(), c.err.empty() ? "" : c.err + c.command.usage) << c.args.front();
  }

  // A folder that cannot be read is named without the usage: the line itself was fine.
  Request request;
  std::ostringstream out, err;
  // The exit code is the same 2 as for a bad line, so only the text tells the two apart.
  EXPECT_EQ(ReadCommandLine(kCheck, {"--resources", missing}, request, out, err), 2);
  // Finding the text at position 0 means the message starts with it; the reason that follows the
  // path is left open.
  EXPECT_EQ(err.str().rfind("amourette check: --resources: '" + missing + "' ", 0), 0) << err.str();
  EXPECT_EQ(err.str().find("usage of check"), std::string::npos) << err.str();
}

}  // namespace
}  // namespace game::author
