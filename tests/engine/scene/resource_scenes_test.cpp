/*
 * Loads scenes and prefabs from text files in a temporary folder through Resources, with
 * ResourceScenes as the world's scene source. The fixture writes a build list, two menu scenes,
 * the shared stage prefab and one story scene, then connects them to the world. The tests follow
 * two rules: a scene's number is its place in the build list, and a name of the form scene_ plus a
 * suffix is built from the stage plus its own file, if it has one. Errors are compared as whole
 * lists, so an unexpected message fails a test too.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/scene/BuildList.h"
#include "engine/scene/ResourceScenes.h"
#include "engine/storage/Resources.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

using testing_support::TempFolder;

class ResourceScenesTest : public testing::Test {
 protected:
  ResourceScenesTest() {
    // The comment and the blank line take no number and blanks around a name are dropped, so
    // Loading is 0, MainMenu 1 and EndMenu 2.
    folder.Write("Scenes/BuildList.txt",
                 "# scenes with numbers\nLoading\n\n  MainMenu  \nEndMenu\n");
    folder.Write("Scenes/Loading.scene", "<scene><object name=\"Bar\"/></scene>");
    folder.Write("Scenes/MainMenu.scene", "<scene><object name=\"Canvas\"/></scene>");
    folder.Write("Prefabs/StoryStage.prefab", R"(<prefab>
  <object name="Canvas"><object name="Background"/><object name="Talk"/></object>
  <object name="Aplikacija"/>
</prefab>)");
    // A story scene's own file adds to the stage and may change it.
    folder.Write("Scenes/scene_8.scene", R"(<scene>
  <object name="Rain"/>
  <override path="Canvas/Background" tag="Night"><object name="Moon"/></override>
</scene>)");
    resources->AddFolder(folder.Path());
    world.SetResources(resources);
    UseResourceScenes(world, resources);
  }
  // The names of the top objects in the world's own order, which the tests compare as well.
  std::vector<std::string> Tops() const {
    std::vector<std::string> names;
    for (GameObject* r : world.Roots()) names.push_back(r->Name());
    return names;
  }

  // Declared first, so it is constructed before the world and destroyed after it, and catches
  // messages from the whole life of the other members.
  LogCapture log;
  TempFolder folder;
  std::shared_ptr<Resources> resources = std::make_shared<Resources>();
  World world;
};

TEST_F(ResourceScenesTest, BuildNumbersComeFromTheBuildList) {
  EXPECT_EQ(world.Scenes().BuildList(),
            (std::vector<std::string>{"Loading", "MainMenu", "EndMenu"}));
  world.Scenes().LoadImmediately("Loading");
  EXPECT_EQ(world.Scenes().ActiveScene(), (SceneInfo{"Loading", 0}));
  world.Scenes().LoadScene(1);
  // LoadImmediately has taken effect when it returns; for LoadScene the test runs one step before
  // it looks at the active scene.
  world.Step(1.0 / 60);
  EXPECT_EQ(world.Scenes().ActiveScene(), (SceneInfo{"MainMenu", 1}));
  EXPECT_EQ(Tops(), std::vector<std::string>{"Canvas"});
  EXPECT_EQ(log.Errors(), std::vector<std::string>{});
}

TEST_F(ResourceScenesTest, StoryScenesAreBuiltFromTheStagePlusTheirOwnFile) {
  auto& scenes = *world.Scenes().Source();
  EXPECT_TRUE(scenes.Has("scene_3")) << "no file of its own: the stage";
  EXPECT_TRUE(scenes.Has("scene_70b"));
  EXPECT_FALSE(scenes.Has("Credits")) << "other scenes need a file";
  // The prefix alone is no story scene. Something must follow it, and 70b shows that this need not
  // be a plain number.
  EXPECT_FALSE(scenes.Has("scene_"));

  ASSERT_TRUE(world.Scenes().LoadImmediately("scene_3"));
  EXPECT_EQ(Tops(), (std::vector<std::string>{"Canvas", "Aplikacija"}));
  // A scene that is not in the build list has the number -1.
  EXPECT_EQ(world.Scenes().ActiveScene(), (SceneInfo{"scene_3", -1}));

  ASSERT_TRUE(world.Scenes().LoadImmediately("scene_8"));
  // The stage's objects come first and the scene's own follow. The list also shows that the
  // objects of scene_3 are gone, since the stage's names appear once.
  EXPECT_EQ(Tops(), (std::vector<std::string>{"Canvas", "Aplikacija", "Rain"}));
  GameObject* background = world.Find("Canvas/Background");
  ASSERT_NE(background, nullptr);
  EXPECT_EQ(background->Tag(), "Night");
  EXPECT_NE(world.Find("Canvas/Background/Moon"), nullptr);
  EXPECT_EQ(log.Errors(), std::vector<std::string>{});
}

TEST_F(ResourceScenesTest, WithoutTheStageOnlyStoryScenesWithAFileExist) {
  // The file is removed after the world was set up, and Has still notices, so the stage is looked
  // up when asked for.
  std::filesystem::remove(folder / "Prefabs/StoryStage.prefab");
  auto& scenes = *world.Scenes().Source();
  EXPECT_FALSE(scenes.Has("scene_3"));
  ASSERT_TRUE(scenes.Has("scene_8"));
  ASSERT_TRUE(world.Scenes().LoadImmediately("scene_8"));
  EXPECT_EQ(Tops(), std::vector<std::string>{"Rain"});
  EXPECT_EQ(log.Errors(),
            (std::vector<std::string>{
                "Scenes/scene_8: missing prefab 'Prefabs/StoryStage'",
                "Scenes/scene_8:3: override path 'Canvas/Background' matches no object"}));
}

TEST_F(ResourceScenesTest, PrefabsCanBeInstantiatedAtRunTime) {
  world.Scenes().LoadImmediately("MainMenu");
  // The cast is not checked at run time: it holds only while the installed source is a
  // ResourceScenes.
  auto* source = static_cast<ResourceScenes*>(world.Scenes().Source());
  std::vector<GameObject*> tops =
      source->InstantiatePrefab(world, "Prefabs/StoryStage", world.Find("Canvas"));
  // The prefab has two top objects and both are returned. They become children of the given
  // parent, hence the path Canvas/Canvas/Talk.
  ASSERT_EQ(tops.size(), 2u);
  EXPECT_NE(world.Find("Canvas/Canvas/Talk"), nullptr);
  EXPECT_NE(world.Find("Canvas/Aplikacija"), nullptr);
  // With an unknown prefab nothing is created, and the message names the prefab itself as the
  // place of the error.
  EXPECT_TRUE(source->InstantiatePrefab(world, "Prefabs/Nope", nullptr).empty());
  EXPECT_EQ(log.Errors(), std::vector<std::string>{"Prefabs/Nope: missing prefab 'Prefabs/Nope'"});
}

TEST(BuildList, MissingListIsAnErrorAndNoNumbers) {
  LogCapture log;
  TempFolder folder;
  auto resources = std::make_shared<Resources>();
  resources->AddFolder(folder.Path());
  EXPECT_TRUE(ResourceScenes(resources).ReadBuildList().empty());
  EXPECT_EQ(log.Errors(),
            std::vector<std::string>{"Scenes/BuildList is missing: no scene has a build number"});
  // Windows line ends and a leading tab are stripped, and the commented name is skipped.
  EXPECT_EQ(ParseBuildList("A\r\n#B\r\n\tC"), (std::vector<std::string>{"A", "C"}));
}

}  // namespace
}  // namespace engine
