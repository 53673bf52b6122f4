/*
 * Pins how a rig's face follows ChangeEmotion in the two ways the rigs have. Jason's rig runs a
 * routine that moves one animator layer's weight up and another's down a little each frame; the
 * player's rig sets triggers on its Face layer instead and runs no such routine. Each fixture
 * stages one rig, and the tests call ChangeEmotion, let a counted number of frames pass and
 * compare weights, triggers, states, drawn pictures or log lines with what that much time must
 * give.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/game/stage/RigWorld.h"

namespace game {
namespace {

using testing::kJason;
using testing::kMe;
using testing::RigWorld;

// The expected weight lists below rely on this order: {0, 0, 0, 1, 0} means Sadness alone at full.
const std::vector<std::string> kEmotionLayers = {"Joy", "Surprise", "Contempt", "Sadness", "Anger"};
// A blend moves 1.5 a second: 0.025 a frame.
constexpr float kBlendStep = 1.5f / 60;

struct MaleRig : RigWorld {
  MaleRig() { Stage({kJason}); }
  ActorControl& jason() { return Rig("Jason"); }
  bool Blending() { return jason().IsRoutineRunning(ActorControl::kEmotionBlend); }
  // Every emotion layer's weight, in the order of kEmotionLayers, to four places (a fade's
  // last step may stop a hair's breadth short).
  std::vector<float> Weights() {
    // Rounding lets whole lists be compared with EXPECT_EQ: a weight of 0.99998 becomes exactly 1.
    std::vector<float> w;
    for (const std::string& layer : kEmotionLayers)
      w.push_back(std::round(Weight("Jason", layer) * 1e4f) / 1e4f);
    return w;
  }
  // Brings the rig to a finished face as a starting point. A full blend takes 40 steps of 0.025
  // and a little more for the routine to end, so 45 frames leave some room. A failed ASSERT here
  // leaves only this helper; the calling test still goes on.
  void Show(ActorEmotion e) {
    jason().ChangeEmotion(e);
    Frames(45);
    ASSERT_FALSE(Blending());
  }
};

TEST_F(MaleRig, NeutralToJoyRaisesOnlyTheJoyLayerAndSetsItsTriggerOnTheFirstStep) {
  // The call runs the blend's first step itself, with no time passed: the trigger is set, but the
  // weight is still 0 until a frame goes by.
  jason().ChangeEmotion(ActorEmotion::Joy);
  EXPECT_TRUE(Anim("Jason").IsTriggerSet("TransitionJoy")) << "set at once, by the first step";
  EXPECT_EQ(Weight("Jason", "Joy"), 0);

  float last = 0;
  for (int frame = 1; frame <= 40; ++frame) {
    Frames(1);
    const float joy = Weight("Jason", "Joy");
    // The weight grows in a straight line: 0.25 after frame 10, 1 after frame 40.
    EXPECT_NEAR(joy, frame * kBlendStep, 1e-4) << frame;
    EXPECT_GE(joy, last);
    last = joy;
    EXPECT_EQ(Weights(), (std::vector<float>{std::round(joy * 1e4f) / 1e4f, 0, 0, 0, 0})) << frame;
    // The trigger sends the layer into its 0.4 s move once; it never comes again in this blend.
    if (frame < 23) {
      // The 0.4 s move is 24 frames long, so frames 23 to 25 are left unchecked and the state may
      // change on any of them.
      EXPECT_EQ(State("Jason", "Joy"), "Enter") << frame;
    } else if (frame > 25) {
      EXPECT_EQ(State("Jason", "Joy"), "Hold") << frame;
    }
  }
  EXPECT_NEAR(Weight("Jason", "Joy"), 1, 1e-4);
  EXPECT_TRUE(Blending()) << "the loop ends on the next step";
  Frames(2);
  EXPECT_FALSE(Blending()) << "about 0.67 s in all";
  // The end of a blend does not bring the two fields together: emoCurrent still names the emotion
  // left, and emoToChange the one now shown.
  EXPECT_EQ(jason().emoCurrent, ActorEmotion::Neutral);
  EXPECT_EQ(jason().emoToChange, ActorEmotion::Joy);
}

TEST_F(MaleRig, JoyToSadnessFadesJoyOutWhileSadnessComesInAndTriggersBoth) {
  Show(ActorEmotion::Joy);
  jason().ChangeEmotion(ActorEmotion::Sadness);
  EXPECT_TRUE(Anim("Jason").IsTriggerSet("TransitionSadness"));
  // The layer being left gets its trigger as well as the one coming in.
  EXPECT_TRUE(Anim("Jason").IsTriggerSet("TransitionJoy"));
  EXPECT_EQ(Weights(), (std::vector<float>{1, 0, 0, 0, 0}));

  Frames(20);
  // Both layers move by the same step, so after 20 frames each stands at 0.5 and their sum stays
  // 1.
  EXPECT_NEAR(Weight("Jason", "Joy"), 1 - 20 * kBlendStep, 1e-4);
  EXPECT_NEAR(Weight("Jason", "Sadness"), 20 * kBlendStep, 1e-4);
  Frames(25);
  EXPECT_FALSE(Blending());
  EXPECT_EQ(Weights(), (std::vector<float>{0, 0, 0, 1, 0}));
}

TEST_F(MaleRig, TheSameEmotionAgainStartsNoBlendAndLetsARunningOneFinish) {
  Show(ActorEmotion::Joy);
  jason().ChangeEmotion(ActorEmotion::Joy);
  EXPECT_FALSE(Blending());
  EXPECT_FALSE(Anim("Jason").IsTriggerSet("TransitionJoy"));
  EXPECT_EQ(Weights(), (std::vector<float>{1, 0, 0, 0, 0}));

  // Two sad lines in quick succession: the face does not stop half-way.
  jason().ChangeEmotion(ActorEmotion::Sadness);
  // Sadness is at 0.25 when the second call comes. A blend begun afresh there would still be
  // running 40 frames later, as the first test shows, so the check that it has ended proves the
  // old one went on.
  Frames(10);
  jason().ChangeEmotion(ActorEmotion::Sadness);
  EXPECT_TRUE(Blending());
  Frames(40);
  EXPECT_FALSE(Blending());
  EXPECT_EQ(Weights(), (std::vector<float>{0, 0, 0, 1, 0}));
}

TEST_F(MaleRig, ANewEmotionMidBlendStartsAgainWithTheLayerBeingLeftAtFull) {
  jason().ChangeEmotion(ActorEmotion::Joy);
  Frames(10);
  ASSERT_NEAR(Weight("Jason", "Joy"), 10 * kBlendStep, 1e-4);
  jason().ChangeEmotion(ActorEmotion::Sadness);
  // Joy had only reached 0.25 and jumps to 1 here: a blend counts down from full, not from the
  // weight the layer happens to have.
  EXPECT_EQ(Weights(), (std::vector<float>{1, 0, 0, 0, 0}))
      << "the first step writes 1 to the layer being left";
  Frames(1);
  EXPECT_NEAR(Weight("Jason", "Joy"), 1 - kBlendStep, 1e-4);
  EXPECT_NEAR(Weight("Jason", "Sadness"), kBlendStep, 1e-4);

  // Interrupted again: the layer the stopped blend was fading out goes with the new blend.
  Frames(9);
  // Ten frames into the second blend Joy is at 0.75 and Sadness at 0.25. The call for Anger lifts
  // Sadness to 1 and already takes one step off Joy, leaving 0.725, so that three layers are in
  // play until Joy has run out.
  const float strayJoy = Weight("Jason", "Joy");
  ASSERT_NEAR(strayJoy, 1 - 10 * kBlendStep, 1e-4);
  jason().ChangeEmotion(ActorEmotion::Anger);
  EXPECT_EQ(Weight("Jason", "Sadness"), 1);
  EXPECT_EQ(Weight("Jason", "Anger"), 0);
  EXPECT_NEAR(Weight("Jason", "Joy"), strayJoy - kBlendStep, 1e-4);
  Frames(45);
  EXPECT_EQ(Weights(), (std::vector<float>{0, 0, 0, 0, 1}));
}

TEST_F(MaleRig, ToNeutralFadesOnlyTheEmotionBeingLeft) {
  Show(ActorEmotion::Anger);
  // Neutral has no layer of its own, so nothing rises; the trigger and the fade both belong to
  // Anger.
  jason().ChangeEmotion(ActorEmotion::Neutral);
  EXPECT_TRUE(Anim("Jason").IsTriggerSet("TransitionAnger"));
  Frames(20);
  EXPECT_NEAR(Weight("Jason", "Anger"), 1 - 20 * kBlendStep, 1e-4);
  Frames(25);
  EXPECT_FALSE(Blending());
  EXPECT_EQ(Weights(), (std::vector<float>{0, 0, 0, 0, 0}));
}

// The emotion layers fade the face pictures: each emotion's eyes and mouth lie over the neutral
// ones, as opaque as the layer's weight.
TEST_F(MaleRig, TheDrawnFaceFollowsTheLayerWeights) {
  EXPECT_EQ(DrawnAlpha("Jason", "Sprites/Head/Joy/Eyes"), 0);
  EXPECT_EQ(DrawnAlpha("Jason", "Sprites/Head/Eyes"), 1);
  jason().ChangeEmotion(ActorEmotion::Joy);
  Frames(20);
  EXPECT_NEAR(DrawnAlpha("Jason", "Sprites/Head/Joy/Eyes"), Weight("Jason", "Joy"), 1e-5);
  EXPECT_NEAR(DrawnAlpha("Jason", "Sprites/Head/Joy/Mouth"), Weight("Jason", "Joy"), 1e-5);
  Frames(25);
  EXPECT_NEAR(DrawnAlpha("Jason", "Sprites/Head/Joy/Eyes"), 1, 1e-4);
  // The neutral eyes stay opaque even under a full Joy; the emotion hides them by being drawn
  // later, which the ranks below check.
  EXPECT_EQ(DrawnAlpha("Jason", "Sprites/Head/Eyes"), 1);
  EXPECT_GT(DrawnRank("Jason", "Sprites/Head/Joy/Eyes"), DrawnRank("Jason", "Sprites/Head/Eyes"));
  EXPECT_GT(DrawnRank("Jason", "Sprites/Head/Joy/Mouth"), DrawnRank("Jason", "Sprites/Head/Mouth"));
  EXPECT_EQ(DrawnAlpha("Jason", "Sprites/Head/Anger/Eyes"), 0);
}

// Which rigs blend, and Jason's own face features, by the rig's name; the weight is set
// before the first frame.
TEST_F(RigWorld, TheRigsNameDecidesWhetherItBlendsAndShowsJasonsFeatures) {
  // A features value of 0.5 stands for a layer the rig left alone, since that is the weight the
  // test sets beforehand.
  struct Case {
    std::string name;
    bool isMan;
    float features;
  };
  const std::vector<Case> cases = {
      {"Jason", true, 1}, {"Max", true, 0}, {"Duncan", true, 0}, {"Pedro", false, 0.5f}};
  std::vector<testing::RigPrefab> rigs;
  // All four rigs come from one prefab, so a difference between them can only come from the name.
  for (const Case& c : cases) rigs.push_back({c.name, "Prefabs/Rig_Jason"});
  LoadStage("scene_2", rigs);
  for (const Case& c : cases) {
    Anim(c.name).SetLayerWeight("JasonFaceFeatures", 0.5f);
    EXPECT_FALSE(Rig(c.name).isMan) << "settled before the first frame, not when created";
  }
  Frames(1);
  for (const Case& c : cases) {
    EXPECT_EQ(Rig(c.name).isMan, c.isMan) << c.name;
    EXPECT_EQ(Weight(c.name, "JasonFaceFeatures"), c.features) << c.name;
  }
  EXPECT_EQ(DrawnAlpha("Jason", "Sprites/Head/FaceFeatures/FaceFeatures"), 1);
  EXPECT_EQ(DrawnAlpha("Max", "Sprites/Head/FaceFeatures/FaceFeatures"), 0);
}

// The log is cleared after staging so that Infos starts without any line written while the rig was
// set up.
struct OtherRig : RigWorld {
  OtherRig() {
    Stage({kMe});
    log.Clear();
  }
  ActorControl& me() { return Rig("Me"); }
  std::vector<std::string> Infos() { return log.Texts(engine::LogLevel::Info); }
};

TEST_F(OtherRig, LeavingAStrongEmotionGoesThroughFromAndTheNewFaceFollows0_15sLater) {
  me().ChangeEmotion(ActorEmotion::Anger);
  EXPECT_TRUE(Anim("Me").IsTriggerSet("Anger"));
  // Half a second lets the face arrive in its state before the next change.
  Frames(30);
  EXPECT_EQ(State("Me", "Face"), "Anger");
  log.Clear();

  me().ChangeEmotion(ActorEmotion::Joy);
  EXPECT_TRUE(Anim("Me").IsTriggerSet("From"));
  EXPECT_FALSE(Anim("Me").IsTriggerSet("Joy"));
  EXPECT_EQ(Infos(), (std::vector<std::string>{"1. Anger -> Joy"}));
  // The delay of 0.15 s is 9 frames: 8 frames (0.133 s) fall short of it and 10 (0.167 s) are past
  // it. In the log, 1 marks a change that goes through From, 2 a change made at once and 3 the
  // delayed face.
  Frames(8);
  EXPECT_EQ(State("Me", "Face"), "From");
  EXPECT_EQ(Infos().size(), 1u) << "0.13 s: not yet";
  Frames(2);
  EXPECT_EQ(Infos(), (std::vector<std::string>{"1. Anger -> Joy", "3. Anger -> Joy"}));
  Frames(20);
  EXPECT_EQ(State("Me", "Face"), "Joy");
  EXPECT_EQ(DrawnAlpha("Me", "Sprites/Face/Joy/Eyes"), 1);
  EXPECT_EQ(DrawnAlpha("Me", "Sprites/Face/Anger/Eyes"), 0);
}

TEST_F(OtherRig, TheDelayedFaceIsTheOneShownWhenItComes) {
  me().ChangeEmotion(ActorEmotion::Sadness);
  Frames(30);
  me().ChangeEmotion(ActorEmotion::Joy);
  // The delay begun by leaving Sadness is still running when Surprise comes and is not cancelled.
  // When it ends it reads the emotions as they are by then, so its line says Joy -> Surprise and
  // not Sadness -> Joy.
  Frames(3);
  me().ChangeEmotion(ActorEmotion::Surprise);  // Joy is no strong emotion: at once
  Frames(10);
  EXPECT_EQ(Infos(), (std::vector<std::string>{"2. Neutral -> Sadness", "1. Sadness -> Joy",
                                               "2. Joy -> Surprise", "3. Joy -> Surprise"}));
  Frames(20);
  EXPECT_EQ(State("Me", "Face"), "Surprise");
}

TEST_F(OtherRig, ASurpriseRepeatsButAnyOtherEmotionIsSetOnce) {
  me().ChangeEmotion(ActorEmotion::Surprise);
  Frames(30);
  me().ChangeEmotion(ActorEmotion::Surprise);
  EXPECT_TRUE(Anim("Me").IsTriggerSet("Surprise"));
  Frames(30);
  me().ChangeEmotion(ActorEmotion::Joy);
  Frames(30);
  me().ChangeEmotion(ActorEmotion::Joy);
  // The second Joy sets no trigger and logs nothing, whereas the second Surprise does both.
  EXPECT_FALSE(Anim("Me").IsTriggerSet("Joy"));
  EXPECT_EQ(Infos(), (std::vector<std::string>{"2. Neutral -> Surprise", "2. Surprise -> Surprise",
                                               "2. Surprise -> Joy"}));
  EXPECT_EQ(me().emoCurrent, ActorEmotion::Joy);
  EXPECT_EQ(me().emoToChange, ActorEmotion::Joy);
  EXPECT_FALSE(me().IsRoutineRunning(ActorControl::kEmotionBlend)) << "no blends on these rigs";
}

}  // namespace
}  // namespace game
