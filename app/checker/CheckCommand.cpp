/*
 * Runs the story check as a command: it reads the options, lays the author's folder over the
 * built-in resources, has CheckStory examine the result and prints the report. Problems go to out
 * with the summary, while complaints about the command line go to err.
 */
#include "app/checker/CheckCommand.h"

#include <optional>

#include "app/author/CommandLine.h"
#include "app/checker/StoryChecker.h"
#include "engine/storage/Resources.h"

namespace game::checker {
namespace {

constexpr int kClean = 0;
constexpr int kProblems = 1;

constexpr const char* kUsage =
    "Usage: amourette check [--resources DIR]\n"
    "Reads the story as the game would (the built-in resources, with DIR laid over them; a DIR\n"
    "with its own XML/StoryBook holds the whole story) and prints every problem as\n"
    "FILE:LINE: message, then a summary. Exit code 0 when the story is clean, 1 when it is not.\n";

}  // namespace

int RunCheckCommand(const std::vector<std::string>& args,
                    const std::filesystem::path& builtinResources, std::ostream& out,
                    std::ostream& err) {
  author::Request request;
  // The condition tests whether a code is held, not its value, so the 0 after --help stops here
  // too. The options left out of the Command keep their false defaults, so --language and -o are
  // refused.
  if (const std::optional<int> stop =
          author::ReadCommandLine({.name = "check", .usage = kUsage}, args, request, out, err))
    return *stop;

  auto resources = std::make_shared<engine::Resources>();
  resources->AddFolder(builtinResources);
  if (request.overlay) resources->AddFolder(*request.overlay);
  const CheckReport report = CheckStory(resources);
  report.Write(out);
  return report.Clean() ? kClean : kProblems;
}

}  // namespace game::checker
