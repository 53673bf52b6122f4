/*
 * Checks the values an Animator writes into transforms and active flags: how layers blend by
 * weight, how keys are interpolated, how a cross-fade mixes two states, and what happens to
 * properties that nothing drives. Each test builds a controller from XML, steps the world by
 * chosen amounts and compares the object with values worked out by hand. Most clips hold a single
 * key, so their pose is constant and only the blending shows. The last test also counts world and
 * transform changes, since an animation at rest must not report any.
 */
#include <gtest/gtest.h>

#include "tests/engine/anim/AnimTestWorld.h"

namespace engine {
namespace {

using anim_testing::AnimTest;

// Three layers each holding a pose of the child "Frame"; the base layer also scales it and
// only the top layer rotates it.
constexpr const char* layeredXml = R"(<animator>
  <layer name="Base"><state name="Pose" clip="Base"/></layer>
  <layer name="Middle" weight="0"><state name="Pose" clip="Middle"/></layer>
  <layer name="Top" weight="0"><state name="Pose" clip="Top"/></layer>
  <clip name="Base">
    <curve path="Frame" property="position"><key time="0" value="10 0 0"/></curve>
    <curve path="Frame" property="scale"><key time="0" value="2 2 1"/></curve>
  </clip>
  <clip name="Middle">
    <curve path="Frame" property="position"><key time="0" value="20 0 0"/></curve>
  </clip>
  <clip name="Top">
    <curve path="Frame" property="position"><key time="0" value="30 4 0"/></curve>
    <curve path="Frame" property="rotation"><key time="0" value="90"/></curve>
  </clip>
</animator>)";

// Weights of the two upper layers, followed by the pose of "Frame" they should give; the base
// layer has no weight set and counts fully.
struct BlendCase {
  float middle, top;
  float x, y, rotation;
};

class LayerBlendTest : public AnimTest, public testing::WithParamInterface<BlendCase> {};

TEST_P(LayerBlendTest, HigherLayersMoveEachPropertyTheirWeightOfTheWay) {
  const BlendCase& c = GetParam();
  Animator* a = Animated(layeredXml);
  GameObject* frame = world.CreateObject("Frame", &a->GetGameObject());
  // No layer below "Top" drives rotation, so this value is where the blend starts: at a top weight
  // of 0.5 the result is 10 + 0.5 * (90 - 10) = 50.
  frame->GetTransform().SetLocalRotation(10);  // its own value, below every layer
  // One weight is set by layer name and the other by index, so both ways of addressing a layer are
  // covered.
  a->SetLayerWeight("Middle", c.middle);
  a->SetLayerWeight(2, c.top);
  Frames(1);
  const Transform& t = frame->GetTransform();
  EXPECT_FLOAT_EQ(t.LocalPosition().x, c.x);
  EXPECT_FLOAT_EQ(t.LocalPosition().y, c.y);
  EXPECT_FLOAT_EQ(t.LocalRotation(), c.rotation);
  EXPECT_EQ(t.LocalScale(), (Vec3{2, 2, 1})) << "no higher layer drives the scale";
  EXPECT_FLOAT_EQ(a->GetLayerWeight("Top"), c.top);
}

// Layers apply in order, each moving the result so far towards its own value. With both weights at
// 0.5, x goes from 10 to 15 (half way to 20) and then to 22.5 (half way to 30). With weights 1 and
// 0.5 it goes from 10 to 20 and then to 25. Middle keeps y at 0, so half of Top's 4 gives 2.
INSTANTIATE_TEST_SUITE_P(Weights, LayerBlendTest,
                         testing::Values(BlendCase{0, 0, 10, 0, 10},     // base alone
                                         BlendCase{0, 0.5f, 20, 2, 50},  // half way to the top
                                         BlendCase{0, 1, 30, 4, 90},     // the top overrides
                                         BlendCase{0.5f, 0, 15, 0, 10},
                                         BlendCase{1, 0.5f, 25, 2, 50},
                                         BlendCase{0.5f, 0.5f, 22.5f, 2, 50}));

TEST_F(AnimTest, LayerWeightsAreKeptBetweenZeroAndOne) {
  Animator* a = Animated(layeredXml);
  a->SetLayerWeight(1, 1.5f);
  a->SetLayerWeight(2, -1);
  EXPECT_EQ(a->GetLayerWeight(1), 1);
  EXPECT_EQ(a->GetLayerWeight(2), 0);
  // Asking for a layer that does not exist gives 0 and no failure.
  EXPECT_EQ(a->GetLayerWeight(9), 0);
}

// The clip is longer than its last key, which separates holding the last value from looping. The
// key at time 1 is constant, so its value 10 stays until the key at time 2 takes over, with no
// slope between them.
TEST_F(AnimTest, LinearAndConstantKeysAndLooping) {
  Animator* a = Animated(R"(<animator>
  <layer name="Base"><state name="Run" clip="Run"/></layer>
  <clip name="Run" length="3" loop="true">
    <curve property="rotation">
      <key time="0" value="0"/>
      <key time="1" value="10" mode="constant"/>
      <key time="2" value="20"/>
    </curve>
  </clip>
</animator>)");
  const Transform& t = a->GetTransform();
  std::vector<float> seen;
  for (int i = 0; i < 7; ++i) {
    // Half-second steps are exact in binary, so the results can be compared without a tolerance.
    // The sixth step lands exactly on the length of 3, which already counts as time 0 of the next
    // round and gives 0, not 20.
    Frames(1, 0.5);
    seen.push_back(t.LocalRotation());
  }
  // Times 0.5 .. 3.5: linear rise, held constant, last key to the end, then round again.
  EXPECT_EQ(seen, (std::vector<float>{5, 10, 10, 20, 20, 0, 5}));
}

TEST_F(AnimTest, PropertiesNoStateDrivesKeepTheirValues) {
  Animator* a = Animated(R"(<animator>
  <bool name="Move"/>
  <layer name="Base">
    <state name="Still"/>
    <state name="Moved" clip="Moved"/>
    <transition from="Still" to="Moved" when="Move"/>
    <transition from="Moved" to="Still" when="!Move"/>
  </layer>
  <clip name="Moved"><curve property="anchoredPosition"><key time="0" value="5 6"/></curve></clip>
</animator>)");
  Transform& t = a->GetTransform();
  // Set before the first frame, while the current state has no clip, so the Animator has no reason
  // to write over it.
  t.SetAnchoredPosition({1, 1});
  Frames(1);
  EXPECT_EQ(t.AnchoredPosition(), (Vec2{1, 1}));
  a->SetBool("Move", true);
  Frames(1);
  EXPECT_EQ(t.AnchoredPosition(), (Vec2{5, 6}));
  a->SetBool("Move", false);
  // "Still" has no clip, so going back to it writes nothing; the position does not return to the
  // {1, 1} it had before "Moved".
  Frames(1);
  EXPECT_EQ(t.AnchoredPosition(), (Vec2{5, 6})) << "left where the last state put it";
}

TEST_F(AnimTest, SingleCoordinateCurvesLeaveTheOtherCoordinates) {
  Animator* a = Animated(R"(<animator>
  <layer name="Base"><state name="Pose" clip="Pose"/></layer>
  <clip name="Pose">
    <curve property="anchoredPosition.x"><key time="0" value="300"/></curve>
    <curve path="Child" property="position.y"><key time="0" value="-2"/></curve>
  </clip>
</animator>)");
  GameObject* child = world.CreateObject("Child", &a->GetGameObject());
  child->GetTransform().SetLocalPosition({7, 8, 9});
  // The curve for x must write 300 and keep this 40 in y; the child's y curve must likewise keep 7
  // and 9.
  a->GetTransform().SetAnchoredPosition({0, 40});
  Frames(1);
  EXPECT_EQ(a->GetTransform().AnchoredPosition(), (Vec2{300, 40}));
  EXPECT_EQ(child->GetTransform().LocalPosition(), (Vec3{7, -2, 9}));
}

TEST_F(AnimTest, CrossFadeMovesFromTheOldPoseToTheNew) {
  Animator* a = Animated(R"(<animator>
  <trigger name="Go"/>
  <layer name="Base">
    <state name="Home" clip="Home"/>
    <state name="Away" clip="Away"/>
    <transition from="*" to="Away" when="Go" duration="1"/>
  </layer>
  <clip name="Home">
    <curve property="position.x"><key time="0" value="0"/></curve>
    <curve property="rotation"><key time="0" value="40"/></curve>
  </clip>
  <clip name="Away">
    <curve property="position.x"><key time="0" value="100"/></curve>
    <curve property="scale"><key time="0" value="3 3 3"/></curve>
  </clip>
</animator>)");
  // Lets "Home" write its pose first, so the rotation shows 40 when the fade begins.
  Frames(1);
  a->SetTrigger("Go");
  // The trigger is taken at the start of this frame, so the whole 0.25 s counts towards the
  // one-second fade: x is a quarter of the way from 0 to 100.
  Frames(1, 0.25);
  const Transform& t = a->GetTransform();
  EXPECT_FLOAT_EQ(t.LocalPosition().x, 25);
  // A quarter of the way from 40 to 0 is 30. That 0 is the value from before "Home" wrote 40, so
  // the Animator must remember it and cannot read it back from the transform.
  EXPECT_FLOAT_EQ(t.LocalRotation(), 30)
      << "only the old state drives it: it fades to its own value, 0";
  // A quarter of the way from the object's own scale of 1 to 3 is 1.5.
  EXPECT_FLOAT_EQ(t.LocalScale().x, 1.5f) << "only the new state drives it: it fades in from 1";
  // Together with the earlier 0.25 this completes the fade, so the new pose must hold without any
  // remainder of the old one.
  Frames(1, 0.75);
  EXPECT_FLOAT_EQ(t.LocalPosition().x, 100);
  EXPECT_FLOAT_EQ(t.LocalScale().x, 3);
}

TEST_F(AnimTest, ActiveCurveShowsAndHidesAChild) {
  Animator* a = Animated(R"(<animator>
  <layer name="Base"><state name="Blink" clip="Blink"/></layer>
  <clip name="Blink" length="1" loop="true">
    <curve path="Light" property="active">
      <key time="0" value="true"/>
      <key time="0.5" value="false"/>
    </curve>
  </clip>
</animator>)");
  GameObject* light = world.CreateObject("Light", &a->GetGameObject());
  std::vector<bool> shown;
  for (int i = 0; i < 4; ++i) {
    Frames(1, 0.3);
    shown.push_back(light->ActiveSelf());
  }
  // The flag is not blended: it keeps the value of the last key passed, so 0.6 and 0.9 are hidden,
  // and 1.2 wraps to 0.2, where the light shows again.
  EXPECT_EQ(shown, (std::vector<bool>{true, false, false, true}));  // 0.3 0.6 0.9 1.2
}

TEST_F(AnimTest, MarksTheWorldChangedOnlyWhileSomethingMoves) {
  Animator* a = Animated(R"(<animator>
  <layer name="Base">
    <state name="Grow" clip="Grow"/>
    <state name="Rest" clip="Rest"/>
    <transition from="Grow" to="Rest" exitTime="1"/>
  </layer>
  <clip name="Grow" length="0.5"><curve property="scale"><key time="0" value="0 0 1"/><key time="0.5" value="1 1 1"/></curve></clip>
  <clip name="Rest"><curve property="scale"><key time="0" value="1 1 1"/></curve></clip>
</animator>)");
  unsigned before = world.ChangeCount();
  unsigned version = a->GetTransform().Version();
  Frames(1, 0.25);
  EXPECT_GT(world.ChangeCount(), before);
  // These frames reach 0.5 and 0.75. The exit at the end of the half-second clip leads to "Rest",
  // whose scale equals the last key of "Grow".
  Frames(2, 0.25);
  EXPECT_EQ(a->CurrentStateName(), "Rest");
  // Both counters are taken again after the change of state, so only the resting frames are
  // measured.
  before = world.ChangeCount();
  version = a->GetTransform().Version();
  Frames(3, 0.25);
  EXPECT_EQ(world.ChangeCount(), before) << "resting in a pose it already shows";
  EXPECT_EQ(a->GetTransform().Version(), version);
  // Skipping writes at rest must compare with what the transform holds now; comparing only with
  // the Animator's last output would leave this 5 in place.
  a->GetTransform().SetLocalScale({5, 5, 5});
  Frames(1, 0.25);
  EXPECT_EQ(a->GetTransform().LocalScale(), (Vec3{1, 1, 1}))
      << "the pose wins over a change from outside";
}

}  // namespace
}  // namespace engine
