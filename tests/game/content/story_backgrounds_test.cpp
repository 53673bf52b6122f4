// Every story scene of the bundled story is built as the game builds it, from the stage and
// the scene's own file, and must stand in its own place rather than the stage's default room.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "engine/media/Picture.h"
#include "engine/ui/Image.h"
#include "game/state/GlobalVariables.h"
#include "game/story/StoryBook.h"
#include "tests/support/GameWorld.h"

namespace game {
namespace {

using testing_support::GameWorld;

TEST(StoryBackgrounds, EveryStorySceneShowsAPictureOfItsOwnPlace) {
  GameWorld game;
  GlobalVariables::SetStoryBook();
  GlobalVariables::isFirstSceneLoaded() = true;  // as if the main menu had been passed through
  std::map<std::string, std::set<std::string>> scenesOf;  // background -> scenes
  int scenes = 0;
  for (const StoryChapter& chapter : GlobalVariables::storyBook()->listChapter) {
    for (const StoryScene& scene : chapter.listStoryScene) {
      ++scenes;
      ASSERT_TRUE(game.Start(scene.nameScene)) << scene.nameScene;
      engine::GameObject* layer = game.Object("CanvasBack/Panel/Background/Image1");
      ASSERT_NE(layer, nullptr);
      auto* image = layer->GetComponent<engine::Image>();
      ASSERT_TRUE(image && image->GetSprite()) << scene.nameScene << " shows no background";
      scenesOf[image->GetSprite()->Name()].insert(scene.nameScene);
    }
  }
  EXPECT_GT(scenes, 0) << "the book lists no scene";
  EXPECT_EQ(game.ErrorsText(), "");
  // The bedroom is the stage's own picture: only the scenes set at home may show it.
  EXPECT_EQ(scenesOf["Bedroom"], (std::set<std::string>{"scene_1", "scene_6", "scene_37"}));
  EXPECT_GE(scenesOf.size(), 25u) << "most places have a picture of their own";
}

}  // namespace
}  // namespace game
