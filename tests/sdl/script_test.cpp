#include <gtest/gtest.h>

#include <sstream>

#include "engine/host/HeadlessHost.h"
#include "engine/host/HostOptions.h"
#include "engine/sdl/DesktopHost.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "tests/sdl/FixtureWorld.h"

namespace engine::sdl {
namespace {

// Taps, types and waits on the inputs fixture; a press is counted by the button's listener.
const char* const kScript =
    "frames 2\n"
    "tap Canvas/Button\n"
    "tap Canvas/Name\n"
    "type Ana\n"
    "wait 0.5\n"
    "time\n"
    "tap Canvas/Nowhere\n"
    "dump\n";

struct Played {
  std::string out, err;
  int exitCode = -1;
  int presses = 0;
  std::string name;
};

Played Play(bool inWindow, HostOptions options = {}) {
  sdl_testing::FixtureWorld fixture("Inputs");
  Played played;
  fixture.Object("Canvas/Button").GetComponent<Button>()->AddListener([&] { ++played.presses; });
  std::istringstream script(kScript);
  std::ostringstream out, err;
  if (inWindow) {
    played.exitCode = RunDesktopScript(fixture.world, options, script, out, err);
  } else {
    HeadlessHost host(fixture.world, 60, out, err);
    played.exitCode = host.Run(script, false);
  }
  played.out = out.str();
  played.err = err.str();
  played.name = fixture.Object("Canvas/Name").GetComponentInChildren<InputField>()->GetText();
  return played;
}

TEST(SdlScript, OnTheVirtualClockAWindowPlaysAScriptExactlyAsHeadless) {
  Played headless = Play(false);
  HostOptions options;
  options.virtualClock = true;
  Played window = Play(true, options);
  EXPECT_EQ(window.out, headless.out);
  EXPECT_EQ(window.err, headless.err);
  EXPECT_NE(window.out.find("time 0.600 frame 36"), std::string::npos) << window.out;
  EXPECT_EQ(window.presses, 1);
  EXPECT_EQ(window.name, "Ana");
  EXPECT_EQ(window.exitCode, 1) << "the tap at nothing failed";
}

TEST(SdlScript, OnTheRealClockAWaitLastsThatLong) {
  Played window = Play(true);
  EXPECT_EQ(window.presses, 1);
  EXPECT_EQ(window.name, "Ana");
  double seconds = -1;
  long frames = 0;
  std::istringstream time(window.out.substr(window.out.find("time ")));
  std::string word;
  time >> word >> seconds >> word >> frames;
  // Game time moves with the real clock while something changes, and stands still while
  // nothing is due; half a second of waiting gives at most that much.
  EXPECT_GT(seconds, 0.05);
  EXPECT_LE(seconds, 0.6);
  EXPECT_GE(frames, 5);
  EXPECT_NE(window.err.find("error: line 7: tap Canvas/Nowhere"), std::string::npos) << window.err;
}

}  // namespace
}  // namespace engine::sdl
