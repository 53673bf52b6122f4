#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/host/HostOptions.h"
#include "engine/host/HostSetup.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing_support::TempFolder;

// A stand-in xdg-open first on PATH that leaves a file behind when it runs.
class WatchedOpener {
 public:
  WatchedOpener() {
    fs::path program = folder.Write("bin/xdg-open", "#!/bin/sh\ntouch '" + Mark().string() + "'\n");
    fs::permissions(program, fs::perms::owner_all);
    const char* current = std::getenv("PATH");
    oldPath = current != nullptr ? current : "";
    setenv("PATH", ((folder / "bin").string() + ":" + oldPath).c_str(), 1);
  }
  ~WatchedOpener() { setenv("PATH", oldPath.c_str(), 1); }
  fs::path Mark() const { return folder / "opened"; }
  // Whether it ran within a moment (it is started detached).
  bool Ran() const {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    while (std::chrono::steady_clock::now() < deadline) {
      if (fs::exists(Mark())) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }

 private:
  TempFolder folder;
  std::string oldPath;
};

// A tapped link in a headless run (a test, a script on a developer's machine) must not start a
// browser: the address is written to the log instead.
TEST(HostSetup, HeadlessRunsRecordWebAddressesAndOpenNothing) {
  WatchedOpener opener;
  TempFolder data, resources;
  resources.Write("Scenes/BuildList.txt", "Start\n");
  HostOptions options;
  options.headless = true;
  options.dataDir = data.Path();
  World world;
  LogCapture log;
  HostServices services = SetUpWorld(world, options, resources.Path());
  EXPECT_TRUE(world.GetPlatform().OpenURL("https://example.com/privacy"));
  EXPECT_FALSE(world.GetPlatform().OpenURL("file:///etc/passwd"));
  EXPECT_EQ(log.Texts(LogLevel::Info),
            std::vector<std::string>{"OpenURL: https://example.com/privacy"});
  EXPECT_EQ(log.Errors(), std::vector<std::string>{"OpenURL refused: file:///etc/passwd"});
  EXPECT_FALSE(opener.Ran());
}

// The lock is the folder's, held for as long as the host keeps what SetUpWorld made; a second
// world on the folder gets nothing set up, not even a settings store.
TEST(HostSetup, OneWorldAtATimeOnADataFolder) {
  TempFolder data, resources;
  resources.Write("Scenes/BuildList.txt", "Start\n");
  HostOptions options;
  options.headless = true;
  options.dataDir = data.Path();
  LogCapture log;
  World first;
  HostServices held = SetUpWorld(first, options, resources.Path());
  ASSERT_FALSE(held.alreadyRunning);
  ASSERT_NE(first.GetSettings(), nullptr);

  World second;
  HostServices refused = SetUpWorld(second, options, resources.Path());
  EXPECT_TRUE(refused.alreadyRunning);
  EXPECT_EQ(refused.dataFolder, data.Path());
  EXPECT_EQ(second.GetSettings(), nullptr);

  held = HostServices();
  World third;
  EXPECT_FALSE(SetUpWorld(third, options, resources.Path()).alreadyRunning);
  EXPECT_TRUE(log.Errors().empty()) << log.Errors()[0];
}

// A script's waiting times run out as it waits on the virtual clock; a person playing as text
// waits in real time, while the game runs ahead through every animation.
TEST(HostSetup, TheDeviceClockFollowsGameTimeHeadlessButNotInTheTextMode) {
  for (const bool text : {false, true}) {
    TempFolder data, resources;
    resources.Write("Scenes/BuildList.txt", "Start\n");
    HostOptions options;
    options.headless = true;
    options.text = text;
    options.dataDir = data.Path();
    World world;
    LogCapture log;
    SetUpWorld(world, options, resources.Path());
    for (int i = 0; i < 600; ++i) world.Step(1.0);
    const double ahead = world.GetPlatform().Now().utcSeconds - Platform::SystemNow().utcSeconds;
    if (text)
      EXPECT_NEAR(ahead, 0, 60) << "the system's clock";
    else
      EXPECT_NEAR(ahead, 600, 60) << "ten minutes of game time";
  }
}

}  // namespace
}  // namespace engine
