/*
 * Checks what a change of scene does to the sound manager, to running effects and to the music.
 * The fixture starts in a menu whose manager has to outlive later loads, while the other scenes
 * bring a second manager that has to be gone afterwards. The tests work through the manager's
 * static operations, load a scene, and then compare the managers left, the effects playing and the
 * canvas players. The last test uses the real prefab instead of the scenes made in code.
 */
#include <gtest/gtest.h>

#include "engine/scene/ResourceScenes.h"
#include "tests/game/sound/SoundWorld.h"

namespace game {
namespace {

using testing::EffectChildren;
using testing::SoundWorld;
using Names = std::vector<std::string>;

// The menu brings the manager; every story scene brings a copy of it and its own music.
struct SoundScenes : ::testing::Test, SoundWorld {
  // Filled when the MainMenu function runs. Comparing it with a later lookup shows that the very
  // same object survived, not just one of the same name.
  engine::GameObject* first = nullptr;

  SoundScenes() {
    scenes->Add("MainMenu", [this](engine::World& w) {
      first = AddManager(w);
      AddMusicCanvas(w);
    });
    scenes->Add("scene_1", [](engine::World& w) {
      AddManager(w, "SoundManagerCopy");
      AddMusicCanvas(w);
    });
    scenes->Add("Plain", [](engine::World& w) { AddManager(w, "SoundManagerCopy"); });
    world.Scenes().LoadImmediately("MainMenu");
    Frame();
  }
  int Managers() {
    int n = 0;
    // Counts components, not names, so a surviving copy is found whatever its object is called.
    for (engine::GameObject* root : world.Roots())
      n += static_cast<int>(root->GetComponentsInChildren<SoundManager>(true).size());
    return n;
  }
};

TEST_F(SoundScenes, ALoadStopsTheFourLongEffectsAndTheFirstManagerKeepsServing) {
  // Six effects run before the load. Bell, Clock, Phone and Calling are cut by it, which leaves
  // Money and Wind.
  for (const char* name : {"Bell", "Clock", "Phone", "Calling", "Money", "Wind"})
    SoundManager::SoundAction(name);
  Load("scene_1");

  EXPECT_EQ(Managers(), 1);
  EXPECT_EQ(world.Find("SoundManagerCopy", true), nullptr) << "the copy removed itself";
  EXPECT_EQ(world.Find("SoundManager"), first);
  EXPECT_EQ(Playing(), (Names{"Money", "Wind"}));

  SoundManager::SoundAction("Kiss");
  EXPECT_EQ(Playing(), (Names{"Money", "Kiss", "Wind"}))
      << "the fields still lead to the first manager's children";
  EXPECT_TRUE(log.Errors().empty());
}

TEST_F(SoundScenes, EverySceneLoadSetsTheNewMusicPlayersFromTheSetting) {
  // The new scene's players are configured to start on waking, so finding them disabled shows that
  // the stored setting was applied to them after the load.
  SoundManager::SoundOff();
  Load("scene_1");
  EXPECT_FALSE(Player("Canvas")->Enabled());
  EXPECT_FALSE(Player("Canvas/Panel")->Enabled());
  EXPECT_FALSE(Player("Canvas")->IsPlaying());

  Load("Plain");  // no Canvas: nothing to set
  // Switched on while no Canvas exists, so only the kept setting can carry the choice to the
  // players of the next scene.
  SoundManager::SoundOn();
  Load("scene_1");
  EXPECT_TRUE(Player("Canvas")->Enabled());
  EXPECT_TRUE(Player("Canvas/Panel")->Enabled());
  EXPECT_TRUE(Player("Canvas")->IsPlaying());
  EXPECT_EQ(Managers(), 1);
  EXPECT_TRUE(log.Errors().empty());
}

// The prefab the scenes use has a child with a sound player for every effect.
TEST(SoundManagerPrefab, HasEveryEffectTheManagerLooksFor) {
  // Has to exist before the load, since the manager's complaints about missing children would be
  // logged there.
  engine::LogCapture log;
  testing_support::TempFolder scenes;
  scenes.Write("Scenes/BuildList.txt", "Loading\n");
  scenes.Write("Scenes/Loading.scene", "<scene><prefab path=\"Prefabs/SoundManager\"/></scene>\n");
  // Two resource folders work together: the game's own supplies the prefab, the temporary one the
  // build list and a scene that holds nothing else.
  testing_support::GameStateBinding binding({AMOURETTE_RESOURCES_DIR, scenes.Path()});
  engine::World& world = binding.World();
  engine::UseResourceScenes(world, binding.SharedResources());
  ASSERT_TRUE(world.Scenes().LoadImmediately("Loading"));

  for (const std::string& child : EffectChildren()) {
    engine::GameObject* effect = world.Find("SoundManager/" + child);
    ASSERT_NE(effect, nullptr) << child;
    EXPECT_NE(effect->GetComponent<engine::SoundPlayer>(), nullptr) << child;
  }
  for (const std::string& line : log.Texts(engine::LogLevel::Warning))
    EXPECT_EQ(line.find("SoundManager has no child"), std::string::npos) << line;
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
  EXPECT_TRUE(SoundManager::soundOn());
}

}  // namespace
}  // namespace game
