#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/stage/RigWorld.h"

namespace game {
namespace {

using testing::kJason;
using testing::kMe;
using testing::RigWorld;

// What the rig code and the stage look for on each rig, by path, and what the rigs' controllers
// must offer by name. The prefabs and controllers are assets, so a misspelt name would only
// show as a figure that silently never changes.
TEST_F(RigWorld, BothRigPrefabsCarryEveryNamedPartAndLoadWithoutAComplaint) {
  Stage({kMe, kJason});
  Frames(2);  // animators find what they drive on their first frame
  EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().text;

  std::vector<std::string> mePaths;
  for (const char* part :
       {"JacketBack", "Jacket", "Body", "ArmR", "ArmL", "Belt", "Bottom", "Necklace", "Bow",
        "Collar", "SleeveRFront", "SleeveLFront", "SleeveRBack", "SleeveLBack", "UnderTop", "Top"})
    mePaths.push_back(std::string("Sprites/") + part);
  for (const char* part : {"HairBack", "HairLocks", "HairBangs", "HairFixed"})
    mePaths.push_back(std::string("Sprites/Face/") + part);
  for (const char* glasses : {"SPRITE_GlassesHipsta", "SPRITE_GlassesVintage"})
    mePaths.push_back(std::string("Skelet/Hips/Spine01/Spine02/Clavical/Neck/Head/") + glasses);
  for (const std::string& path : mePaths) EXPECT_NE(Mesh("Me", path), nullptr) << path;

  const engine::AnimatorController* me = Anim("Me").Controller();
  ASSERT_NE(me, nullptr);
  for (const char* trigger : {"Neutral", "Joy", "Surprise", "Contempt", "Sadness", "Anger", "From"})
    EXPECT_GE(me->FindParameter(trigger), 0) << trigger;
  EXPECT_GE(me->FindLayer("Talk"), 0);

  const engine::AnimatorController* jason = Anim("Jason").Controller();
  ASSERT_NE(jason, nullptr);
  for (const char* emotion : {"Joy", "Surprise", "Contempt", "Sadness", "Anger"}) {
    EXPECT_GE(jason->FindLayer(emotion), 0) << emotion;
    EXPECT_GE(jason->FindParameter(std::string("Transition") + emotion), 0) << emotion;
  }
  for (const char* layer : {"JasonFaceFeatures", "Talk", "HandInPocket"})
    EXPECT_GE(jason->FindLayer(layer), 0) << layer;

  // Dressed as the player starts: casual clothes, straight hair, no optional parts or glasses.
  EXPECT_EQ(Mesh("Me", "Sprites/Body")->SpriteMesh(), ActorControl::rigMeshFolder + "BodyCasual");
  EXPECT_EQ(Mesh("Me", "Sprites/Face/HairBack")->SpriteMesh(),
            ActorControl::rigMeshFolder + "HairBack08");
  EXPECT_EQ(DrawnAlpha("Me", "Sprites/Collar"), -1);
  EXPECT_EQ(DrawnAlpha("Me", "Sprites/Body"), 1);
}

// A face faded out leaves nothing of itself: the layer at weight 0 drives nothing, so what lies
// below must hold the pictures at rest.
TEST_F(RigWorld, FacesFadedOutToNothingAreGoneFromTheDrawnFigure) {
  Stage({kMe, kJason});
  Rig("Jason").ChangeEmotion(ActorEmotion::Contempt);
  Rig("Jason").Talk(true);
  Rig("Me").Talk(true);
  Frames(45);
  ASSERT_NEAR(DrawnAlpha("Jason", "Sprites/Head/Contempt/Eyes"), 1, 1e-4);
  Rig("Jason").ChangeEmotion(ActorEmotion::Neutral);
  Rig("Jason").Talk(false);
  Rig("Me").Talk(false);
  Frames(45);
  // The fades' last steps may stop a hair's breadth above nothing; a stale face would be a step.
  EXPECT_NEAR(DrawnAlpha("Jason", "Sprites/Head/Contempt/Eyes"), 0, 1e-5);
  EXPECT_NEAR(DrawnAlpha("Jason", "Sprites/Head/Talk/Mouth"), 0, 1e-5);
  EXPECT_NEAR(DrawnAlpha("Me", "Sprites/Face/Talk/Mouth"), 0, 1e-5);
}

}  // namespace
}  // namespace game
