// A scene change asked for at any moment of a scene's opening happens: the back key pressed
// as a story scene or the end-of-chapter menu starts once left the cover black for good.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Input.h"
#include "tests/game/chapters/MenuWorld.h"

namespace game {
namespace {

TEST(SceneChange, TheBackKeyGoesHomeAtAnyMomentOfTheCoversOpening) {
  struct Case {
    const char* scene;
    int framesBefore;  // frames of the scene before the frame the key goes down in
  };
  const Case cases[] = {{"scene_1", 0}, {"scene_1", 1}, {"scene_1", 3}, {"scene_1", 60},
                        {"EndMenu", 0}, {"EndMenu", 1}, {"EndMenu", 60}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " after " + std::to_string(c.framesBefore) + " frames");
    testing::MenuWorld game;
    game.EnterMainMenu();
    ASSERT_TRUE(game.Start(c.scene));
    game.Frames(c.framesBefore);
    game.world.GetInput().QueueKeyDown(engine::Key::Back);
    game.Frames(1);
    game.world.GetInput().QueueKeyUp(engine::Key::Back);
    game.Seconds(2);
    EXPECT_EQ(game.ActiveScene(), "MainMenu");
    EXPECT_EQ(game.log.Errors(), std::vector<std::string>{}) << game.ErrorsText();
  }
}

}  // namespace
}  // namespace game
