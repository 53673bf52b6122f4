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

}  // namespace
}  // namespace engine
