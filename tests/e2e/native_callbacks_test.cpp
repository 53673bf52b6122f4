/*
 * Plays the phone's side of the native bridge from a script: callbacks go in by object and method
 * name, and the calls the game makes in return are read from its log.
 */
#include <gtest/gtest.h>

#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"

namespace {

using testing_support::ProgramResult;
using testing_support::RunProgram;
using testing_support::TempFolder;

// The service client's object in the first scene; the script plays the phone's native side.
TEST(NativeCallbacks, TheScriptDeliversCallbacksAndTheGamesCallsAreRecorded) {
  TempFolder data;
  ProgramResult r = RunProgram(AMOURETTE_BINARY,
                               {"--headless", "--data-dir", data.Path().string(), "--resources",
                                std::string(AMOURETTE_FIXTURES_DIR) + "/host/services"},
                               "log on\n"
                               "native TarqestoCMS FlurryEvent GetReward3\n"
                               "native TarqestoCMS LoadFbVideo \"scene 7\"\n"
                               "native TarqestoCMS\n"
                               "native Nobody onCMSReady true\n");
  EXPECT_EQ(r.exitCode, 1);
  // Each delivered callback leaves two lines, the game's own message and the native call it leads
  // to. The quotes keep "scene 7" together as one text.
  EXPECT_EQ(r.out,
            "[info] Saljemo FLURRY EVENT: GetReward3\n"
            "[info] Native call: flurryAnalytics(\"GetReward3\")\n"
            "[info] Saljemo Zahtev da se ucita FB VIDEO iz scene: scene 7\n"
            "[info] Native call: LoadFbVideo()\n"
            "[error] Native callback onCMSReady: no object named Nobody\n");
  EXPECT_EQ(r.err,
            "error: line 4: native needs an object, a method and an optional text (in quotes if it "
            "has blanks), "
            "not 'TarqestoCMS'\n");
}

}  // namespace
