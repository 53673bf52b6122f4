// `amourette check` from the game binary: the subcommand is taken before the host's options,
// a laid-over folder's files are named in the report, and the exit code tells the outcome.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/RunProgram.h"

namespace {

using testing_support::ProgramResult;
using testing_support::RunProgram;

const std::string kFixtures = std::string(AMOURETTE_FIXTURES_DIR) + "/checker";

TEST(StoryCheck, ReportsAProblemOfTheLaidOverFolderAndExitsOne) {
  const std::string overlay = kFixtures + "/unknown_sound";
  ProgramResult r = RunProgram(AMOURETTE_BINARY, {"check", "--resources", overlay});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.out.find(overlay + "/XML/1/_usa/scene_1.xml:4: SoundOn: unknown sound or music "
                                 "\"Klock\"\n"),
            std::string::npos)
      << r.out;
  const std::string lastLine = r.out.substr(r.out.rfind('\n', r.out.size() - 2) + 1);
  EXPECT_NE(lastLine.find(" problem"), std::string::npos) << lastLine;
  EXPECT_EQ(r.err, "");
}

TEST(StoryCheck, BadArgumentsExitTwo) {
  ProgramResult r = RunProgram(AMOURETTE_BINARY, {"check", "--headless"});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err.rfind("amourette check: unknown argument '--headless'\n", 0), 0u) << r.err;
}

}  // namespace
