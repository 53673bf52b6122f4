#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/World.h"
#include "engine/host/HeadlessHost.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Writes down, each frame, whether the back key went down or is held.
class BackWatcher : public Component {
 public:
  static inline std::vector<std::string> frames;
  void Update() override {
    const Input& in = GetWorld().GetInput();
    frames.push_back(std::string(in.GetKeyDown(Key::Back) ? "down" : "-") +
                     (in.GetKey(Key::Back) ? "+held" : ""));
  }
};

class Quitter : public Component {
 public:
  void Update() override {
    if (GetWorld().Time() > 0.05) GetWorld().GetPlatform().Quit();
  }
};

struct HeadlessHostTest : testing::Test {
  HeadlessHostTest() {
    BackWatcher::frames.clear();
    world.Registry().Register<BackWatcher>("BackWatcher");
    world.Registry().Register<Quitter>("Quitter");
    world.Registry().Register<Text>("Text");
  }
  int Run(const std::string& script, bool interactive = false) {
    std::istringstream in(script);
    return host.Run(in, interactive);
  }
  World world;
  std::ostringstream out, err;
  HeadlessHost host{world, 60, out, err};
};

TEST_F(HeadlessHostTest, BackIsDownForExactlyOneFrame) {
  world.CreateObject("Watcher")->AddComponent("BackWatcher");
  EXPECT_EQ(Run("back\nframes 2\n"), 0) << err.str();
  EXPECT_EQ(BackWatcher::frames, (std::vector<std::string>{"-", "down+held", "-", "-"}));
}

TEST_F(HeadlessHostTest, TheGameQuittingEndsTheScriptAndWaitsEndEarly) {
  world.CreateObject("Quitter")->AddComponent("Quitter");
  EXPECT_EQ(Run("wait 10\ntime\n"), 0);
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(world.FrameCount(), 4) << "stopped in the frame that asked to quit";
  EXPECT_TRUE(world.ApplicationPaused()) << "the game is sent to the background on the way out";
}

TEST_F(HeadlessHostTest, InteractiveRunsShowTheSettledSceneAfterStartAndEachCommand) {
  GameObject* label = world.CreateObject("Label");
  label->GetTransform().MakeRect();
  static_cast<Text*>(label->AddComponent("Text"))->SetText("Hello");
  EXPECT_EQ(Run("time\n", true), 0);
  // Three seconds of game time pass before each picture of the scene.
  EXPECT_EQ(out.str(),
            "Label [text \"Hello\"]\n> time 3.017 frame 181\nLabel [text \"Hello\"]\n> ");
}

// A script without line breaks (say /dev/zero) must not be held whole in memory: a line over
// 1 MB is an error and skipped, and the lines after it still run.
TEST_F(HeadlessHostTest, LinesOverOneMegabyteAreSkipped) {
  const std::string longest(1 << 20, 'x');
  EXPECT_EQ(Run("time\n" + std::string(3 << 20, '\0') + "\n" + longest + "y\ntime"), 1);
  ASSERT_LT(err.str().size(), 1000u) << "a long line is echoed whole";
  EXPECT_EQ(err.str(),
            "error: line 2: the line is longer than 1 MB (1048576 bytes); skipped\n"
            "error: line 3: the line is longer than 1 MB (1048576 bytes); skipped\n");
  EXPECT_EQ(out.str(), "time 0.017 frame 1\ntime 0.017 frame 1\n") << "line 4 ran";

  // One of exactly 1 MB is a line like any other.
  err.str("");
  EXPECT_EQ(Run(longest + "\n"), 1);
  ASSERT_LT(err.str().size(), 1000u) << "a long line is echoed whole";
  EXPECT_EQ(err.str(), "error: line 1: unknown command '" + std::string(200, 'x') + "...'\n");
}

// Error lines repeat the command's first 200 characters, control characters escaped.
TEST_F(HeadlessHostTest, ErrorsEchoTheStartOfALongCommand) {
  const std::string path = "Canvas/" + std::string(300, 'p');
  const std::string arabic = "\xD8\xB9";  // two bytes, one letter
  std::string script = "tap " + path + "\nwait " + std::string(500, '9') + "\nlog \x1b[2J" +
                       "\nnative A B C D\x07\nfrobnicate\x1b]0;title\x07\nwait " +
                       [&] {
                         std::string s;
                         for (int i = 0; i < 201; ++i) s += arabic;
                         return s;
                       }() +
                       "\n";
  EXPECT_EQ(Run(script), 1);
  std::string arabic200;
  for (int i = 0; i < 200; ++i) arabic200 += arabic;
  EXPECT_EQ(err.str(),
            "error: line 1: tap " + path.substr(0, 200) + "...: no object at " +
                path.substr(0, 200) + "...\n" +
                "error: line 2: wait needs a number of seconds from 0 to 604800, not '" +
                std::string(200, '9') + "...'\n" +
                "error: line 3: log needs on or off, not '\\x1b[2J'\n" +
                "error: line 4: native needs an object, a method and an optional text (in quotes "
                "if it has blanks), not 'A B C D\\x07'\n" +
                "error: line 5: unknown command 'frobnicate\\x1b]0;title\\x07'\n" +
                "error: line 6: wait needs a number of seconds from 0 to 604800, not '" +
                arabic200 + "...'\n");
}

// Log lines echoed to standard output are one line each, whatever text they carry.
TEST_F(HeadlessHostTest, EchoedLogLinesEscapeControlCharacters) {
  EXPECT_EQ(Run("log on\nnative \"Ob\\nject\" Call\nlog off\n"), 0);
  EXPECT_EQ(out.str(), "[error] Native callback Call: no object named Ob\\nject\n");
}

}  // namespace
}  // namespace engine
