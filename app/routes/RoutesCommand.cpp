#include "app/routes/RoutesCommand.h"

#include <map>
#include <memory>
#include <optional>

#include "app/routes/RouteExplorer.h"
#include "app/routes/StoryCoverage.h"
#include "engine/storage/Resources.h"
#include "game/state/GlobalVariables.h"
#include "game/story/Parser.h"
#include "game/story/StoryFolder.h"

namespace game::routes {
namespace {

constexpr int kClean = 0;
constexpr int kNotClean = 1;
constexpr int kBadCommandLine = 2;

constexpr const char* kUsage =
    "Usage: amourette routes [--resources DIR] [--language CODE]\n"
    "Plays the story (the built-in one, with DIR laid over it) headless through the game, from\n"
    "the main menu, chapter after chapter, until every answer of every question has been\n"
    "chosen, carrying each play's choices into the next chapter as a player's settings would.\n"
    "A first start picks language CODE (default _usa). Prints one line per play (chapter,\n"
    "answers chosen, scenes visited), then the scenes never reached, answers never chosen,\n"
    "actions never run and every problem met: error lines, dead ends, loops, chapters that do\n"
    "not reach their end-of-chapter menu, lines the speech box cannot hold. Exit code 0 when\n"
    "every branch was played cleanly, 1 otherwise.\n";

struct RoutesRequest {
  std::optional<std::filesystem::path> overlay;
  std::string language = "_usa";
};

std::string Counted(int count, const std::string& one, const std::string& many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string PlayLine(const ChapterPlayed& play) {
  std::string line = "play " + std::to_string(play.number) + ": chapter " + play.chapterName;
  if (!play.result.opened.empty() && play.result.opened != "open")
    line +=
        " (opened by " + std::string(play.result.opened == "video" ? "a video" : "waiting") + ")";
  line += ": answers";
  if (play.result.decisions.empty()) line += " none";
  for (const Decision& decision : play.result.decisions)
    line += " " + std::to_string(decision.chosen + 1);
  line += "; scenes";
  if (play.result.scenes.empty()) line += " none";
  for (const std::string& scene : play.result.scenes) line += " " + scene;
  if (!play.result.reachedEnd) line += "; did not reach the end-of-chapter menu";
  return line;
}

std::string ProblemLine(const PlayProblem& problem) {
  return (problem.scene.empty() ? "" : problem.scene + ": ") + problem.text;
}

void List(std::ostream& out, const std::string& title, const std::vector<std::string>& lines) {
  if (lines.empty()) return;
  out << title << " (" << lines.size() << "):\n";
  for (const std::string& line : lines) out << "  " << line << "\n";
}

}  // namespace

int RunRoutesCommand(const std::vector<std::string>& args,
                     const std::filesystem::path& builtinResources, std::ostream& out,
                     std::ostream& err) {
  const auto bad = [&](const std::string& message) {
    err << "amourette routes: " << message << "\n" << kUsage;
    return kBadCommandLine;
  };
  RoutesRequest request;
  bool languageGiven = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    if (arg == "--help" || arg == "-h") {
      out << kUsage;
      return kClean;
    }
    std::optional<std::string> value;
    if (const std::size_t eq = arg.find('='); arg.starts_with("--") && eq != std::string::npos) {
      value = arg.substr(eq + 1);
      arg.resize(eq);
    }
    if (arg != "--resources" && arg != "--language")
      return bad("unknown argument '" + args[i] + "'");
    if (!value) {
      if (i + 1 >= args.size()) return bad(arg + " needs a value");
      value = args[++i];
    }
    if (value->empty()) return bad(arg + " needs a value, not an empty text");
    if (arg == "--resources") {
      if (request.overlay) return bad("--resources given twice");
      request.overlay = *value;
    } else {
      if (languageGiven) return bad("--language given twice");
      if (!GlobalVariables::IsLanguageCode(*value))
        return bad("--language: '" + *value + "' is not a language code of the game (as _usa)");
      languageGiven = true;
      request.language = *value;
    }
  }
  if (request.overlay) {
    const std::string problem = engine::Resources::FolderProblem(*request.overlay);
    if (!problem.empty()) {
      err << "amourette routes: --resources: '" << request.overlay->string() << "' " << problem
          << "\n";
      return kBadCommandLine;
    }
  }

  auto resources = std::make_shared<engine::Resources>();
  resources->AddFolder(builtinResources);
  if (request.overlay) resources->AddFolder(*request.overlay);
  KeepStoryTogether(*resources);
  const std::optional<ReadStory> story = ReadForRoutes(resources, request.language);
  if (!story) {
    err << "amourette routes: there is no story book (" << Parser::kBookPath << ") to play\n";
    return kNotClean;
  }
  if (story->chapters.empty()) {
    err << "amourette routes: the story book has no story chapter to play"
        << (story->bookReads ? "" : " (it does not read to its end: 'amourette check' says where)")
        << "\n";
    return kNotClean;
  }
  bool anyOpens = false;
  for (const int c : story->chapters)
    anyOpens =
        anyOpens || story->book.listChapter[static_cast<size_t>(c)].state != ChapterStatus::Lock;
  if (!anyOpens) {
    err << "amourette routes: every chapter of the story book is closed (state Lock), so a "
           "player can open none of them\n";
    return kNotClean;
  }

  int playsWithProblems = 0;
  // The same problem met on several plays is listed once, with the plays.
  std::vector<std::string> problems;
  std::map<std::string, std::string> playsOf;
  const Exploration exploration =
      Explore(resources, *story, request.language, [&](const ChapterPlayed& play) {
        out << PlayLine(play) << "\n";
        if (!play.result.problems.empty()) ++playsWithProblems;
        for (const PlayProblem& problem : play.result.problems) {
          const std::string line = "chapter " + play.chapterName + ", " + ProblemLine(problem);
          out << "  problem: " << ProblemLine(problem) << "\n";
          auto [found, added] = playsOf.emplace(line, std::to_string(play.number));
          if (added)
            problems.push_back(line);
          else if (!found->second.ends_with(" " + std::to_string(play.number)) &&
                   found->second != std::to_string(play.number))
            found->second += ", " + std::to_string(play.number);
        }
        out.flush();
      });

  const Gaps gaps = FindGaps(*story, exploration.coverage);
  out << "coverage: " << Counted(static_cast<int>(exploration.plays.size()), "play", "plays")
      << "; " << gaps.scenesReached << " of " << Counted(gaps.sceneCount, "scene", "scenes")
      << " reached, " << gaps.answersChosen << " of "
      << Counted(gaps.answerCount, "answer", "answers") << " chosen, " << gaps.actionsRun << " of "
      << Counted(gaps.actionCount, "action", "actions") << " run\n";
  List(out, "chapters never played", exploration.notPlayed);
  List(out, "scenes never reached", gaps.scenes);
  List(out, "answers never chosen", gaps.answers);
  List(out, "actions never run", gaps.actions);
  std::vector<std::string> problemLines;
  for (const std::string& problem : problems)
    problemLines.push_back(problem + " (play " + playsOf[problem] + ")");
  List(out, "problems", problemLines);

  const bool clean = problems.empty() && gaps.scenes.empty() && gaps.answers.empty() &&
                     gaps.actions.empty() && exploration.notPlayed.empty();
  out << (clean ? "every branch was played cleanly" : "not every branch was played cleanly")
      << "\n";
  return clean ? kClean : kNotClean;
}

}  // namespace game::routes
