// The command an author runs: its arguments, exit codes and the report it prints.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/checker/CheckCommand.h"
#include "app/checker/CheckReport.h"

namespace game::checker {
namespace {

namespace fs = std::filesystem;

// Runs the check command in process: Check passes it the clean fixture story and two string
// streams, so a test can compare the exit code and both texts. Code 0 goes with a clean story, 1
// with problems found and 2 with refused arguments. The last test leaves the command out and fills
// a CheckReport by hand to pin down its order and wording.
const fs::path kFixtures = fs::path(AMOURETTE_FIXTURES_DIR) / "checker";

struct CommandRun {
  int exitCode;
  std::string out;
  std::string err;
};

CommandRun Check(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int code = RunCheckCommand(args, kFixtures / "clean", out, err);
  return {code, out.str(), err.str()};
}

TEST(CheckCommand, CleanStoryExitsZeroWithItsSummary) {
  const CommandRun run = Check({});
  EXPECT_EQ(run.exitCode, 0) << run.out;
  EXPECT_EQ(run.out, "story is clean: 1 chapter, 3 scenes, 3 scene files in 1 language\n");
}

TEST(CheckCommand, ProblemsInTheLaidOverFolderNameItsFiles) {
  const fs::path overlay = kFixtures / "unknown_sound";
  // The value may follow as its own argument or after an equals sign, and both forms must give the
  // same result.
  for (const auto& args : {std::vector<std::string>{"--resources", overlay.string()},
                           std::vector<std::string>{"--resources=" + overlay.string()}}) {
    const CommandRun run = Check(args);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, (overlay / "XML/1/_usa/scene_1.xml").string() +
                           ":4: SoundOn: unknown sound or music \"Klock\"\n"
                           "1 problem in 1 file\n");
  }
}

TEST(CheckCommand, BadArgumentsExitTwoWithoutChecking) {
  // In turn: an unknown option, a missing value, a repeated option and a folder that does not
  // exist. The third case names an existing folder first, so that folder is not the reason for the
  // refusal.
  const std::vector<std::vector<std::string>> bad = {
      {"--resource", "x"},
      {"--resources"},
      {"--resources", (kFixtures / "clean").string(), "--resources", "y"},
      {"--resources", (kFixtures / "no such folder").string()}};
  for (const auto& args : bad) {
    const CommandRun run = Check(args);
    EXPECT_EQ(run.exitCode, 2) << args.front();
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("amourette check: "), std::string::npos) << run.err;
  }
}

TEST(CheckReport, GroupsByFileInOrderMetSortsByLineAndCounts) {
  CheckReport report;
  // Only the book gets a file path here; the scene has none set and is therefore printed under its
  // resource name.
  report.SetFile("XML/StoryBook", "story/XML/StoryBook.xml");
  report.Add("XML/StoryBook", 9, "late");
  report.Add("XML/1/_usa/scene_1", 3, "in a scene");
  report.Add("XML/StoryBook", 2, "early");
  report.Add("XML/StoryBook", 0, "whole file");
  std::ostringstream out;
  report.Write(out);
  EXPECT_EQ(out.str(),
            "story/XML/StoryBook.xml: whole file\n"
            "story/XML/StoryBook.xml:2: early\n"
            "story/XML/StoryBook.xml:9: late\n"
            "XML/1/_usa/scene_1:3: in a scene\n"
            "4 problems in 2 files\n");
}

}  // namespace
}  // namespace game::checker
