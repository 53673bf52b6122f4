/*
 * Loads scenes built by code and checks when a request takes effect, what survives it and what is
 * reported. The fixture gives the scene manager a source, a build list and a listener that
 * collects the loaded scenes. LoadImmediately puts a first scene in place; LoadScene and
 * LoadSceneAsync then act at the end of a frame, so those tests call Frame() before they look. A
 * load can be held back by the activation switch on its handle or by a ready check.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "tests/support/Probe.h"

namespace engine {
namespace {

using testing_support::Probe;
using Journal = std::vector<std::string>;

// Scenes made by code: each has one object named after the scene with a probe.
class CodeScenes : public SceneSource {
 public:
  explicit CodeScenes(Journal& j) : journal(j) {}
  // "scene_3" is known here but is not in the fixture's build list, so it can be loaded by name
  // and has no build number.
  bool Has(const std::string& name) const override {
    return name == "Loading" || name == "MainMenu" || name == "scene_3";
  }
  bool Build(World& world, const std::string& name) override {
    // Journal and label are set after AddComponent, and still the test below expects
    // "MainMenu:Awake" in the journal. Components made in here therefore must not wake until their
    // fields are set.
    auto* p = world.CreateObject(name + "Root")->AddComponent<Probe>();
    p->journal = &journal;
    p->label = name;
    return true;
  }
  // Refers to the fixture's journal, which is declared before the world and so outlives the world
  // that is given this source.
  Journal& journal;
};

struct SceneManagerTest : ::testing::Test {
  Journal journal;
  LogCapture log;
  World world;
  std::vector<SceneInfo> loaded;

  SceneManagerTest() {
    testing_support::RegisterProbe(world);
    world.Scenes().SetSource(std::make_shared<CodeScenes>(journal));
    // The position in this list is the build number: Loading is 0 and MainMenu is 1.
    world.Scenes().SetBuildList({"Loading", "MainMenu"});
    world.Scenes().AddLoadedListener([this](const SceneInfo& s) { loaded.push_back(s); });
  }
  void Frame() { world.Step(1.0 / 60); }
};

TEST_F(SceneManagerTest, LoadHappensAtTheEndOfTheFrameAndKeepsPersistentObjects) {
  world.Scenes().LoadImmediately("Loading");
  // Made while Loading is the active scene, so without the next line it would count among the
  // objects that the load removes.
  GameObject* keeper = world.CreateObject("SoundManager");
  world.DontDestroyOnLoad(keeper);
  Frame();

  world.Scenes().LoadScene(1);
  EXPECT_NE(world.Find("LoadingRoot"), nullptr) << "nothing changes before the frame ends";
  journal.clear();
  Frame();
  EXPECT_EQ(world.Find("LoadingRoot"), nullptr);
  EXPECT_NE(world.Find("MainMenuRoot"), nullptr);
  EXPECT_EQ(world.Find("SoundManager"), keeper);
  EXPECT_EQ(world.Scenes().ActiveSceneName(), "MainMenu");
  EXPECT_EQ(world.Scenes().ActiveSceneBuildIndex(), 1);
  // One frame holds the whole change: the old scene gets its updates, is disabled and destroyed,
  // and then the new one wakes. There is no "MainMenu:Start" yet, since that waits for the new
  // scene's first frame.
  EXPECT_EQ(journal, (Journal{"Loading:Update", "Loading:LateUpdate", "Loading:OnDisable",
                              "Loading:OnDestroy", "MainMenu:Awake", "MainMenu:OnEnable"}));
  // The immediate load reaches the listener too.
  EXPECT_EQ(loaded, (std::vector<SceneInfo>{{"Loading", 0}, {"MainMenu", 1}}));

  world.Scenes().LoadScene("scene_3");
  Frame();
  // A scene outside the build list reports -1.
  EXPECT_EQ(world.Scenes().ActiveScene(), (SceneInfo{"scene_3", -1}));
}

TEST_F(SceneManagerTest, BackgroundLoadHoldsAtNineTenthsUntilActivationIsAllowed) {
  world.Scenes().LoadImmediately("Loading");
  auto load = world.Scenes().LoadSceneAsync("MainMenu");
  // Set before any frame runs, so the load can't go through first.
  load->SetAllowSceneActivation(false);
  for (int i = 0; i < 10; ++i) Frame();
  // Ten frames don't push progress past 0.9; the last tenth stands for the activation.
  EXPECT_FLOAT_EQ(load->Progress(), 0.9f);
  EXPECT_FALSE(load->IsDone());
  EXPECT_EQ(world.Scenes().ActiveSceneName(), "Loading");

  load->SetAllowSceneActivation(true);
  Frame();
  EXPECT_TRUE(load->IsDone());
  EXPECT_FLOAT_EQ(load->Progress(), 1.0f);
  EXPECT_EQ(world.Scenes().ActiveSceneName(), "MainMenu");
}

TEST_F(SceneManagerTest, UnknownSceneIsAnErrorAndTheCurrentSceneStays) {
  world.Scenes().LoadImmediately("Loading");
  world.Scenes().LoadScene("Nowhere");
  // The list has two scenes, so 7 is out of range. The frame that follows shows that neither
  // request was left waiting.
  world.Scenes().LoadScene(7);
  Frame();
  EXPECT_EQ(world.Scenes().ActiveSceneName(), "Loading");
  EXPECT_NE(world.Find("LoadingRoot"), nullptr);
  EXPECT_TRUE(
      log.Contains(LogLevel::Error, "Scene 'Nowhere' couldn't be loaded: no scene of that name"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "LoadScene: no scene with build number 7"));
}

// The browser holds a scene whose resources are still downloading: nothing of it is built, the
// current scene goes on, and the load goes through at the first frame end after it is ready.
TEST_F(SceneManagerTest, SceneThatIsNotReadyStaysDueUntilItIs) {
  bool sceneReady = false;
  std::vector<std::string> asked;
  // The check captures locals of this test by reference, so it may be called only while the test
  // body runs.
  world.Scenes().SetReadyCheck([&](const std::string& name) {
    asked.push_back(name);
    return name != "scene_3" || sceneReady;
  });
  world.Scenes().LoadImmediately("MainMenu");
  world.Scenes().LoadScene("scene_3");
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_EQ(world.Scenes().ActiveSceneName(), "MainMenu");
  EXPECT_EQ(world.Find("scene_3Root"), nullptr);
  EXPECT_NE(world.Find("MainMenuRoot"), nullptr);
  EXPECT_TRUE(world.Scenes().IsLoadPending());
  // Three frames, three questions: the check is asked once per frame end, not by LoadScene itself,
  // and the immediate load of MainMenu doesn't ask at all.
  EXPECT_EQ(asked, (std::vector<std::string>{"scene_3", "scene_3", "scene_3"}));

  sceneReady = true;
  Frame();
  EXPECT_EQ(world.Scenes().ActiveSceneName(), "scene_3");
  EXPECT_FALSE(world.Scenes().IsLoadPending());

  // A background load holds at its ready point meanwhile, even with activation allowed.
  sceneReady = false;
  world.Scenes().LoadImmediately("Loading");
  auto load = world.Scenes().LoadSceneAsync("scene_3");
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_FLOAT_EQ(load->Progress(), 0.9f);
  EXPECT_FALSE(load->IsDone());
  EXPECT_EQ(world.Scenes().ActiveSceneName(), "Loading");
  sceneReady = true;
  Frame();
  EXPECT_TRUE(load->IsDone());
  EXPECT_EQ(world.Scenes().ActiveSceneName(), "scene_3");
}

}  // namespace
}  // namespace engine
