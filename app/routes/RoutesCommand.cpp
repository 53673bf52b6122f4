/*
 * Carries the routes command from its arguments to its exit code. RunRoutesCommand reads the
 * story, stops early when there is nothing a player could open, then gives Explore a callback that
 * prints each play as it is reported and gathers its problems. Once Explore returns, its coverage
 * goes to FindGaps, and the gaps, the chapters not played and the gathered problems are printed as
 * lists. Those same lists decide the exit code, so the report and the result agree.
 */
#include "app/routes/RoutesCommand.h"

#include <map>
#include <memory>
#include <optional>

#include "app/author/CommandLine.h"
#include "app/author/StoryReading.h"
#include "app/routes/RouteExplorer.h"
#include "app/routes/StoryCoverage.h"
#include "engine/storage/Resources.h"
#include "game/story/Parser.h"

namespace game::routes {
namespace {

constexpr int kClean = 0;
// Also the result when no play can start: no book, no chapter, or no chapter that is open.
constexpr int kNotClean = 1;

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

std::string Counted(int count, const std::string& one, const std::string& many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string PlayLine(const ChapterPlayed& play) {
  std::string line = "play " + std::to_string(play.number) + ": chapter " + play.chapterName;
  // An empty value or "open" adds nothing, "video" reads "a video", and any other value reads
  // "waiting".
  if (!play.result.opened.empty() && play.result.opened != "open")
    line +=
        " (opened by " + std::string(play.result.opened == "video" ? "a video" : "waiting") + ")";
  line += ": answers";
  if (play.result.decisions.empty()) line += " none";
  // Answers are stored from 0 and shown from 1, so the choices 0 and 2 print as "answers 1 3".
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

// An empty list prints nothing, not even its title.
void List(std::ostream& out, const std::string& title, const std::vector<std::string>& lines) {
  if (lines.empty()) return;
  out << title << " (" << lines.size() << "):\n";
  for (const std::string& line : lines) out << "  " << line << "\n";
}

}  // namespace

int RunRoutesCommand(const std::vector<std::string>& args,
                     const std::filesystem::path& builtinResources, std::ostream& out,
                     std::ostream& err) {
  author::Request request;
  // A value here ends the command with that value as exit code, before the story is read.
  if (const std::optional<int> stop = author::ReadCommandLine(
          {.name = "routes", .usage = kUsage, .takesLanguage = true}, args, request, out, err))
    return *stop;

  const std::shared_ptr<engine::Resources> resources =
      author::StoryResources(builtinResources, request.overlay);
  const std::optional<ReadStory> story = author::ReadStoryIn(resources, request.language);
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
  // One chapter in a state other than Lock is enough to go on.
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
  // Keyed by the same text that problems holds; the vector keeps the order of first meeting, which
  // the map would lose by sorting.
  std::map<std::string, std::string> playsOf;
  const Exploration exploration =
      Explore(resources, *story, request.language, [&](const ChapterPlayed& play) {
        out << PlayLine(play) << "\n";
        if (!play.result.problems.empty()) ++playsWithProblems;
        for (const PlayProblem& problem : play.result.problems) {
          const std::string line = "chapter " + play.chapterName + ", " + ProblemLine(problem);
          out << "  problem: " << ProblemLine(problem) << "\n";
          // One play can meet the same problem twice, so its number is added only when it is not
          // already the last one listed. The leading space in the test matters: after "12", play 2
          // must not count as listed just because the text ends in 2.
          auto [found, added] = playsOf.emplace(line, std::to_string(play.number));
          if (added)
            problems.push_back(line);
          else if (!found->second.ends_with(" " + std::to_string(play.number)) &&
                   found->second != std::to_string(play.number))
            found->second += ", " + std::to_string(play.number);
        }
        // Each play's lines go out before the exploration continues, so progress shows during a
        // long run.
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
  // Built only now because a problem's play numbers can grow until the last play; one met in plays
  // 1 and 3 ends with "(play 1, 3)".
  std::vector<std::string> problemLines;
  for (const std::string& problem : problems)
    problemLines.push_back(problem + " (play " + playsOf[problem] + ")");
  List(out, "problems", problemLines);

  // A single gap is enough for exit code 1, even when no play met a problem.
  const bool clean = problems.empty() && gaps.scenes.empty() && gaps.answers.empty() &&
                     gaps.actions.empty() && exploration.notPlayed.empty();
  out << (clean ? "every branch was played cleanly" : "not every branch was played cleanly")
      << "\n";
  return clean ? kClean : kNotClean;
}

}  // namespace game::routes
