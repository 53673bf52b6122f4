/*
 * Drives the real binary through short scripts and bad command lines and checks its exit code,
 * standard output and standard error. Play starts the program once on the test's own data folder
 * and a fixture's resources; tests that need other resources or no game at all call RunProgram
 * directly. Exit code 0 means the commands were carried out, 1 that at least one failed, and 2
 * that the command line itself was refused. Faults the game only logs leave the code at 0.
 */
#include <gtest/gtest.h>

#include "engine/storage/SettingsStore.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"

namespace {

using testing_support::ProgramResult;
using testing_support::RunProgram;
using testing_support::TempFolder;

const std::string kFixtures = std::string(AMOURETTE_FIXTURES_DIR) + "/host";

class HeadlessCommands : public testing::Test {
 protected:
  // The extra options go after the fixed ones. The data folder belongs to the test, not to the
  // call, so settings stored before Play are what the game reads.
  ProgramResult Play(const std::string& script, std::vector<std::string> extra = {},
                     const std::string& fixture = "basic") {
    std::vector<std::string> args = {"--headless", "--data-dir", data.Path().string(),
                                     "--resources", kFixtures + "/" + fixture};
    args.insert(args.end(), extra.begin(), extra.end());
    return RunProgram(AMOURETTE_BINARY, args, script);
  }
  TempFolder data;
};

TEST_F(HeadlessCommands, ClockCommandsAndSceneOnTheFirstBuildScene) {
  // At 10 frames a second each frame lasts 0.1 s: the frame before the first command gives 0.100,
  // "wait 0.5" adds five frames (0.600, frame 6) and "frames 3" three more (0.900, frame 9). Zero
  // seconds or zero frames must not advance the clock, so the last time repeats.
  ProgramResult r = Play(
      "scene\n"
      "time            # one frame has run before the first command\n"
      "wait 0.5\n"
      "time\n"
      "frames 3\n"
      "time\n"
      "wait 0\n"
      "frames 0\n"
      "time\n",
      {"--fps", "10"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out,
            "scene Loading 0\n"
            "time 0.100 frame 1\n"
            "time 0.600 frame 6\n"
            "time 0.900 frame 9\n"
            "time 0.900 frame 9\n");
}

TEST_F(HeadlessCommands, FailedCommandsAreErrorLinesTheScriptGoesOnAndExitCodeIsOne) {
  // Blank lines and comments print nothing but still count in the line numbers of the errors. The
  // first "scene" proves the script goes on after six failures, the one after "quit" that nothing
  // more is read.
  ProgramResult r = Play(
      "jump 3\n"
      "wait soon\n"
      "frames -2\n"
      "log maybe\n"
      "scene now\n"
      "tap \"Play\n"
      "\n"
      "   # only a comment\n"
      "scene\n"
      "quit\n"
      "scene\n");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.out, "scene Loading 0\n") << "runs on after errors, stops at quit";
  EXPECT_EQ(r.err,
            "error: line 1: unknown command 'jump'\n"
            "error: line 2: wait needs a number of seconds from 0 to 604800, not 'soon'\n"
            "error: line 3: frames needs a whole number from 0 to 100000000, not '-2'\n"
            "error: line 4: log needs on or off, not 'maybe'\n"
            "error: line 5: scene takes nothing after it\n"
            "error: line 6: missing closing quote\n");
}

TEST_F(HeadlessCommands, PrefsPrintsTheSettingsStore) {
  {
    // The block ends this store's life before the game opens the same settings.db.
    auto store = engine::SettingsStore::Open(data / "settings.db");
    store->SetInt("chapter", 3);
    store->SetString("playerName", "Ana \"Ani\"");
    ASSERT_TRUE(store->Save());
  }
  ProgramResult r = Play("prefs\nprefs playerName missing\n");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  // Without names prefs lists the whole store; with names it answers for each one asked. A missing
  // key is an answer, not a failure, so the exit code stays 0.
  EXPECT_EQ(r.out,
            "chapter = 3\n"
            "playerName = \"Ana \\\"Ani\\\"\"\n"
            "playerName = \"Ana \\\"Ani\\\"\"\n"
            "missing (not set)\n");
}

TEST_F(HeadlessCommands, ScriptFromAFileAndNoSceneToStartWith) {
  TempFolder scripts;
  auto script = scripts.Write("play.txt", "scene\n");
  // The script passed directly is empty, so the line printed can only come from play.txt.
  ProgramResult r = Play("", {"--script", script.string()});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "scene Loading 0\n");

  // A build list that names no scene leaves nothing to start with.
  TempFolder empty;
  empty.Write("Scenes/BuildList.txt", "# no scenes\n");
  ProgramResult none = RunProgram(
      AMOURETTE_BINARY,
      {"--headless", "--data-dir", data.Path().string(), "--resources", empty.Path().string()},
      "scene\n");
  EXPECT_EQ(none.exitCode, 0) << "a missing scene is the log's business, not a failed command";
  EXPECT_NE(none.err.find("[error] No scene with build number 0 to start with"), std::string::npos)
      << none.err;
}

TEST(HeadlessCommandLine, HelpAndBadCommandLines) {
  ProgramResult help = RunProgram(AMOURETTE_BINARY, {"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_TRUE(help.out.starts_with("Usage: amourette [options]\n")) << help.out;
  EXPECT_NE(help.out.find("tap \"LABEL\""), std::string::npos);

  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const Case cases[] = {
      {{"--headless", "--frobnicate"}, "unknown option '--frobnicate'"},
      {{"--headless", "--fps", "fast"}, "--fps needs a whole number from 1 to 1000, not 'fast'"},
      {{"--headless", "--script"}, "--script needs a value"},
      {{"--headless", "--script", "/nonexistent/play.txt"},
       "--script: cannot read '/nonexistent/play.txt'"},
      {{"--headless", "--resources", "/nonexistent/res"},
       "--resources: '/nonexistent/res' is not a folder"},
  };
  // A refused command line prints nothing on standard output, so a caller reading it never takes
  // the message for a result.
  for (const Case& c : cases) {
    ProgramResult r = RunProgram(AMOURETTE_BINARY, c.args);
    EXPECT_EQ(r.exitCode, 2) << c.message;
    EXPECT_EQ(r.err, "amourette: " + c.message + "\nTry 'amourette --help'.\n");
    EXPECT_EQ(r.out, "");
  }
}

}  // namespace
