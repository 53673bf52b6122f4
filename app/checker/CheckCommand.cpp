#include "app/checker/CheckCommand.h"

#include <optional>

#include "app/checker/StoryChecker.h"
#include "engine/storage/Resources.h"

namespace game::checker {
namespace {

constexpr int kClean = 0;
constexpr int kProblems = 1;
constexpr int kBadCommandLine = 2;

constexpr const char* kUsage =
    "Usage: amourette check [--resources DIR]\n"
    "Reads the story as the game would (the built-in resources, with DIR laid over them; a DIR\n"
    "with its own XML/StoryBook holds the whole story) and prints every problem as\n"
    "FILE:LINE: message, then a summary. Exit code 0 when the story is clean, 1 when it is not.\n";

}  // namespace

int RunCheckCommand(const std::vector<std::string>& args,
                    const std::filesystem::path& builtinResources, std::ostream& out,
                    std::ostream& err) {
  const auto bad = [&](const std::string& message) {
    err << "amourette check: " << message << "\n" << kUsage;
    return kBadCommandLine;
  };
  std::optional<std::filesystem::path> overlay;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      out << kUsage;
      return kClean;
    }
    std::string value;
    if (arg.starts_with("--resources=")) {
      value = arg.substr(arg.find('=') + 1);
    } else if (arg == "--resources" && i + 1 < args.size()) {
      value = args[++i];
    } else if (arg != "--resources") {
      return bad("unknown argument '" + arg + "'");
    }
    if (value.empty()) return bad("--resources needs a folder");
    if (overlay) return bad("--resources given twice");
    overlay = value;
  }

  if (overlay) {
    const std::string problem = engine::Resources::FolderProblem(*overlay);
    if (!problem.empty()) {
      err << "amourette check: --resources: '" << overlay->string() << "' " << problem << "\n";
      return kBadCommandLine;
    }
  }

  auto resources = std::make_shared<engine::Resources>();
  resources->AddFolder(builtinResources);
  if (overlay) resources->AddFolder(*overlay);
  const CheckReport report = CheckStory(resources);
  report.Write(out);
  return report.Clean() ? kClean : kProblems;
}

}  // namespace game::checker
