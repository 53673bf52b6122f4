/*
 * Checks the fades of single animator layers that Talk and HandInPocket start, alone, together and
 * beside an emotion blend. Each fade is a routine that moves its layer's weight by a fixed amount
 * a frame, so the tests count frames and compare weights. The fades of one rig share
 * singleLayerSpeed: Talk sets it to 4, and a hand movement already under way speeds up with it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/game/stage/RigWorld.h"

namespace game {
namespace {

using testing::kJason;
using testing::kMe;
using testing::RigWorld;

// Talking fades at 0.5 x 4 a second: 1/30 a frame.
constexpr float kTalkStep = 2.0f / 60;

// Both rigs are staged so that a test can also show one rig's fade leaving the other alone.
struct Talking : RigWorld {
  Talking() { Stage({kMe, kJason}); }
  bool FadingIn(const std::string& rig) { return Rig(rig).IsRoutineRunning(ActorControl::kFadeIn); }
  bool FadingOut(const std::string& rig) {
    return Rig(rig).IsRoutineRunning(ActorControl::kFadeOut);
  }
};

TEST_F(Talking, TalkFadesTheMouthLayerInInHalfASecondAndOutFromWhereItIs) {
  Rig("Me").Talk(true);
  EXPECT_EQ(Rig("Me").singleLayer, "Talk");
  EXPECT_EQ(Rig("Me").singleLayerSpeed, 4);
  Frames(9);
  EXPECT_NEAR(Weight("Me", "Talk"), 9 * kTalkStep, 1e-4);
  Frames(21);
  EXPECT_NEAR(Weight("Me", "Talk"), 1, 1e-4);
  // The weight reaches 1 before the routine ends, so a few more frames are needed before it counts
  // as stopped.
  Frames(3);
  EXPECT_FALSE(FadingIn("Me"));

  // Out from part-way: the fade-in stops, the fade-out starts from the weight it left.
  Rig("Jason").Talk(true);
  // Nine frames in give 0.3; three out leave 0.2, and six more bring it to 0. A full fade-out
  // would take 30 frames.
  Frames(9);
  Rig("Jason").Talk(false);
  EXPECT_FALSE(FadingIn("Jason"));
  EXPECT_TRUE(FadingOut("Jason"));
  Frames(3);
  EXPECT_NEAR(Weight("Jason", "Talk"), 6 * kTalkStep, 1e-4);
  Frames(6);
  EXPECT_NEAR(Weight("Jason", "Talk"), 0, 1e-4);
  Frames(3);
  EXPECT_FALSE(FadingOut("Jason")) << "a shorter fade for a shorter way";
  EXPECT_NEAR(Weight("Me", "Talk"), 1, 1e-4) << "each rig talks on its own";
}

TEST_F(Talking, ASurprisedRigStopsTalkingInsteadOfStarting) {
  Rig("Me").Talk(true);
  Frames(40);
  // While the rig is surprised, Talk(true) acts like a request to stop and fades the mouth out
  // from full. Changing to Joy lifts this, and the next Talk(true) fades in again.
  Rig("Me").ChangeEmotion(ActorEmotion::Surprise);
  Rig("Me").Talk(true);
  EXPECT_TRUE(FadingOut("Me"));
  EXPECT_FALSE(FadingIn("Me"));
  Frames(40);
  EXPECT_NEAR(Weight("Me", "Talk"), 0, 1e-4);

  Rig("Me").ChangeEmotion(ActorEmotion::Joy);
  Rig("Me").Talk(true);
  EXPECT_TRUE(FadingIn("Me"));
}

TEST_F(Talking, AFadeInFromFullWritesOnceAndEndsTwoFramesLater) {
  // With the weight already full there is no way to go, yet the routine still lives through one
  // frame before it ends.
  Anim("Me").SetLayerWeight("Talk", 1);
  Rig("Me").Talk(true);
  Frames(1);
  EXPECT_TRUE(FadingIn("Me"));
  Frames(1);
  EXPECT_FALSE(FadingIn("Me"));
  EXPECT_EQ(Weight("Me", "Talk"), 1);
}

TEST_F(Talking, AMaleRigBlendsItsFaceAndTalksSideBySide) {
  Rig("Jason").ChangeEmotion(ActorEmotion::Anger);
  Rig("Jason").Talk(true);
  Frames(20);
  // The two routines keep their own pace: after 20 frames Anger is at 0.5 and Talk at about 0.67.
  EXPECT_NEAR(Weight("Jason", "Anger"), 20 * 1.5f / 60, 1e-4);
  EXPECT_NEAR(Weight("Jason", "Talk"), 20 * kTalkStep, 1e-4);
  Frames(30);
  EXPECT_NEAR(Weight("Jason", "Anger"), 1, 1e-4);
  EXPECT_NEAR(Weight("Jason", "Talk"), 1, 1e-4);
}

// The talk layer works the mouth: the talking mouth shows only while the layer is up, and opens
// and closes while it is.
TEST_F(Talking, TheTalkingMouthMovesOnlyWhileTheRigTalks) {
  const std::string mouth = "Sprites/Face/Talk/Mouth";
  float most = 0;
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    most = std::max(most, DrawnAlpha("Me", mouth));
  }
  EXPECT_EQ(most, 0);

  Rig("Me").Talk(true);
  // The layer is at full after these 30 frames, so what the next loop sees change is the mouth's
  // own movement and not the fade.
  Frames(30);
  float least = 1;
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    most = std::max(most, DrawnAlpha("Me", mouth));
    least = std::min(least, DrawnAlpha("Me", mouth));
  }
  EXPECT_GT(most, 0.9f);
  EXPECT_LT(least, 0.3f);

  Rig("Me").Talk(false);
  Frames(35);
  EXPECT_NEAR(DrawnAlpha("Me", mouth), 0, 1e-5);
}

TEST_F(Talking, TheHandGoesIntoThePocketAndOutAgainBesideTheTalk) {
  Rig("Jason").HandInPocket();
  // At speed 1 the fade moves 0.5 a second, so a whole second brings it half-way, with both arm
  // pictures half drawn.
  Frames(60);
  EXPECT_NEAR(Weight("Jason", "HandInPocket"), 0.5f, 1e-3)
      << "at the rig's single-layer speed, 1 at first";
  EXPECT_NEAR(DrawnAlpha("Jason", "Sprites/ArmLPocket"), 0.5f, 1e-3);
  EXPECT_NEAR(DrawnAlpha("Jason", "Sprites/ArmL"), 0.5f, 1e-3);

  Rig("Jason").Talk(true);  // talking sets the speed to 4
  EXPECT_EQ(Rig("Jason").singleLayer, "Talk");
  // The hand fade goes on although singleLayer now names Talk. At speed 4 its remaining half takes
  // 15 frames and the talk fade 30, so 40 are enough for both.
  Frames(40);
  EXPECT_NEAR(Weight("Jason", "HandInPocket"), 1, 1e-4);
  EXPECT_NEAR(Weight("Jason", "Talk"), 1, 1e-4);
  EXPECT_NEAR(DrawnAlpha("Jason", "Sprites/ArmL"), 0, 1e-4);

  // The same call takes the hand out again once it is in the pocket; the speed is still 4.
  Rig("Jason").HandInPocket();
  Frames(40);
  EXPECT_NEAR(Weight("Jason", "HandInPocket"), 0, 1e-4);
  EXPECT_NEAR(Weight("Jason", "Talk"), 1, 1e-4);
  EXPECT_NEAR(DrawnAlpha("Jason", "Sprites/ArmL"), 1, 1e-4);

  Rig("Me").HandInPocket();
  EXPECT_FALSE(Rig("Me").IsRoutineRunning(ActorControl::kHandFade))
      << "only the male rigs have the layer";
}

}  // namespace
}  // namespace game
