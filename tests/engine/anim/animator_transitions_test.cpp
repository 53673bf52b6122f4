/*
 * Checks how an Animator moves between states: by bools, triggers, exit times, cross-fades, direct
 * Play calls and named operations. Parameters set by a test only take effect in the next Frames
 * call, while Play changes the state at once. Within a frame, time left over after an exit is
 * spent in the next state, so the tests check the normalized time as well as the state name.
 * Triggers are shared by all layers of an Animator and are cleared by the transition that takes
 * them, which makes layer order matter.
 */
#include <gtest/gtest.h>

#include "tests/engine/anim/AnimTestWorld.h"

namespace engine {
namespace {

using anim_testing::AnimTest;

constexpr const char* switchXml = R"(<animator>
  <bool name="On"/>
  <layer name="Base">
    <state name="Off"/>
    <state name="Lit"/>
    <transition from="Off" to="Lit" when="On"/>
    <transition from="Lit" to="Off" when="!On"/>
  </layer>
</animator>)";

TEST_F(AnimTest, BoolParameterDrivesTransitionsBothWays) {
  Animator* a = Animated(switchXml);
  Frames(1);
  EXPECT_EQ(a->CurrentStateName(), "Off");
  a->SetBool("On", true);
  EXPECT_TRUE(a->GetBool("On"));
  EXPECT_EQ(a->CurrentStateName(), "Off") << "nothing moves before the next frame";
  Frames(1);
  EXPECT_EQ(a->CurrentStateName(), "Lit");
  Frames(3);
  EXPECT_EQ(a->CurrentStateName(), "Lit") << "a bool stays set";
  a->SetBool("On", false);
  Frames(1);
  EXPECT_EQ(a->CurrentStateName(), "Off");
}

TEST_F(AnimTest, CurrentStateNameOfEachLayerAndOfMissingOnes) {
  Animator* a = Animated(R"(<animator>
  <layer name="Base" default="Second"><state name="First"/><state name="Second"/></layer>
  <layer name="Empty"/>
  <layer name="Face"><state name="Smile"/></layer>
</animator>)");
  // A layer starts in its "default" state if one is named, otherwise in the first one listed, as
  // "Face" does.
  EXPECT_EQ(a->CurrentStateName(0), "Second");
  EXPECT_EQ(a->CurrentStateName(1), "");
  EXPECT_EQ(a->CurrentStateName(2), "Smile");
  // An index past the end or below zero gives the same empty name as a layer without states, so
  // callers need no range check.
  EXPECT_EQ(a->CurrentStateName(3), "");
  EXPECT_EQ(a->CurrentStateName(-1), "");
  EXPECT_EQ(a->GetLayerIndex("Face"), 2);
  EXPECT_EQ(a->GetLayerIndex("Nope"), -1);
  a->Play("First");
  // True without any frame in between, because Play does not wait for the next step.
  EXPECT_TRUE(a->IsInState(0, "First"));
}

// Both layers wait for the same trigger, and "Base" has two transitions in a row for it, so one
// trigger could be spent in three places.
constexpr const char* triggerXml = R"(<animator>
  <trigger name="Go"/>
  <layer name="Base">
    <state name="A"/>
    <state name="B"/>
    <state name="C"/>
    <transition from="A" to="B" when="Go"/>
    <transition from="B" to="C" when="Go"/>
  </layer>
  <layer name="Second">
    <state name="A"/>
    <state name="B"/>
    <transition from="A" to="B" when="Go"/>
  </layer>
</animator>)";

TEST_F(AnimTest, TriggerIsUsedUpByTheOneTransitionItFires) {
  Animator* a = Animated(triggerXml);
  a->SetTrigger("Go");
  Frames(1);
  EXPECT_EQ(a->CurrentStateName(0), "B") << "one step, not A -> B -> C in one frame";
  EXPECT_EQ(a->CurrentStateName(1), "A") << "the lower layer used the trigger up";
  EXPECT_FALSE(a->IsTriggerSet("Go"));
  // More frames without a new trigger must not move "B" on to "C".
  Frames(2);
  EXPECT_EQ(a->CurrentStateName(0), "B");

  a->SetTrigger("Go");
  a->SetTrigger("Go");  // setting twice is still one trigger
  Frames(2);
  EXPECT_EQ(a->CurrentStateName(0), "C");
  // The second trigger also goes to the base layer, as it again has a transition waiting for it.
  EXPECT_EQ(a->CurrentStateName(1), "A");
}

TEST_F(AnimTest, TriggerNoTransitionTakesWaitsUntilReset) {
  Animator* a = Animated(triggerXml);
  // Neither "C" nor "B" of the second layer has a way out, so nothing can take the trigger and it
  // stays set over several frames.
  a->Play("C", 0);
  a->Play("B", 1);
  a->SetTrigger("Go");
  Frames(3);
  EXPECT_TRUE(a->IsTriggerSet("Go"));
  a->ResetTrigger("Go");
  // "A" would leave on "Go" at once, so staying there shows that the reset really cleared the
  // trigger.
  a->Play("A", 0);
  Frames(1);
  EXPECT_EQ(a->CurrentStateName(0), "A");
}

// Exit times are fractions of the clip's length: 1 is its end, 0.5 its middle. The clip lasts one
// second, so normalized times can be read as seconds in these tests.
constexpr const char* exitXml = R"(<animator>
  <bool name="Leave"/>
  <layer name="Base">
    <state name="Intro" clip="Second"/>
    <state name="Loop" clip="Second"/>
    <state name="Outro" clip="Second"/>
    <transition from="Intro" to="Loop" exitTime="1"/>
    <transition from="Loop" to="Outro" when="Leave" exitTime="0.5"/>
  </layer>
  <clip name="Second" length="1"><curve property="rotation"><key time="0" value="0"/></curve></clip>
</animator>)";

TEST_F(AnimTest, ExitTimeWaitsForTheClipAndTheRestOfTheFramePlaysOn) {
  Animator* a = Animated(exitXml);
  Frames(2, 0.4);
  EXPECT_EQ(a->CurrentStateName(), "Intro");
  EXPECT_NEAR(a->NormalizedTime(), 0.8, 1e-5);
  // Three steps of 0.4 make 1.2 s: "Intro" ends at 1, and the remaining 0.2 s are played in "Loop"
  // within the same frame.
  Frames(1, 0.4);
  EXPECT_EQ(a->CurrentStateName(), "Loop");
  EXPECT_NEAR(a->NormalizedTime(), 0.2, 1e-5) << "the 0.2 s past the exit count in the next state";
}

TEST_F(AnimTest, ExitTimeWithAConditionNeedsBoth) {
  Animator* a = Animated(exitXml);
  a->Play("Loop");
  a->SetBool("Leave", true);
  Frames(1, 0.3);
  EXPECT_EQ(a->CurrentStateName(), "Loop") << "exit time not reached";
  // The clip goes from 0.3 to 0.6 and passes the exit at 0.5, so "Outro" starts with the 0.1 s
  // left over.
  Frames(1, 0.3);
  EXPECT_EQ(a->CurrentStateName(), "Outro");
  EXPECT_NEAR(a->NormalizedTime(), 0.1, 1e-5);

  a->Play("Loop");
  a->SetBool("Leave", false);
  // Runs "Loop" to 0.9, well past its exit time, while the condition holds it back.
  Frames(3, 0.3);
  EXPECT_EQ(a->CurrentStateName(), "Loop") << "exit time passed, condition false";
  a->SetBool("Leave", true);
  Frames(1, 0.01);
  EXPECT_EQ(a->CurrentStateName(), "Outro") << "a passed exit time stays passed";
}

TEST_F(AnimTest, StateSpeedScalesItsClipTime) {
  Animator* a = Animated(R"(<animator>
  <layer name="Base">
    <state name="Fast" clip="Second" speed="2"/>
    <state name="Next"/>
    <transition from="Fast" to="Next" exitTime="1"/>
  </layer>
  <clip name="Second" length="1"><curve property="rotation"><key time="0" value="0"/></curve></clip>
</animator>)");
  // At speed 2, a quarter of a second plays half of the one-second clip, and the second such step
  // lands exactly on the exit time.
  Frames(1, 0.25);
  EXPECT_NEAR(a->NormalizedTime(), 0.5, 1e-5);
  Frames(1, 0.25);
  EXPECT_EQ(a->CurrentStateName(), "Next");
}

TEST_F(AnimTest, AnyStateTransitionRestartsItsTargetOnlyWhenAllowed) {
  for (bool toSelf : {false, true}) {
    SCOPED_TRACE(toSelf ? "toSelf" : "not toSelf");
    // Both rounds use the same world; each builds its own object and Animator, so the second
    // starts from "Idle" again.
    Animator* a = Animated(std::string(R"(<animator>
  <trigger name="Hit"/>
  <layer name="Base">
    <state name="Idle"/>
    <state name="Flinch" clip="Second"/>
    <transition from="*" to="Flinch" when="Hit" toSelf=")") +
                           (toSelf ? "true" : "false") + R"("/>
  </layer>
  <clip name="Second" length="1"><curve property="rotation"><key time="0" value="0"/></curve></clip>
</animator>)");
    a->SetTrigger("Hit");
    Frames(1, 0.5);
    EXPECT_EQ(a->CurrentStateName(), "Flinch");
    EXPECT_NEAR(a->NormalizedTime(), 0.5, 1e-5);
    a->SetTrigger("Hit");
    Frames(1, 0.25);
    // Allowed to target itself, the state restarts and has played 0.25; otherwise it goes on from
    // 0.5 to 0.75.
    EXPECT_NEAR(a->NormalizedTime(), toSelf ? 0.25 : 0.75, 1e-5);
    // A transition that is not allowed does not use up the trigger, so it is still set in that
    // case.
    EXPECT_EQ(a->IsTriggerSet("Hit"), !toSelf);
  }
}

TEST_F(AnimTest, CrossFadeReportsItsTargetAndTakesNoTransitionUntilDone) {
  Animator* a = Animated(R"(<animator>
  <trigger name="Left"/>
  <trigger name="Right"/>
  <layer name="Base">
    <state name="Middle"/>
    <state name="West"/>
    <state name="East"/>
    <transition from="*" to="West" when="Left" duration="0.5"/>
    <transition from="*" to="East" when="Right" duration="0.5"/>
  </layer>
</animator>)");
  a->SetTrigger("Left");
  Frames(1, 0.1);
  // The name reported during a fade is that of the state being faded to, from its first frame on.
  EXPECT_EQ(a->CurrentStateName(), "West");
  a->SetTrigger("Right");
  Frames(1, 0.2);
  EXPECT_EQ(a->CurrentStateName(), "West") << "the fade runs to its end";
  EXPECT_TRUE(a->IsTriggerSet("Right"));
  // The fade has run 0.3 s and needs 0.5, so it ends inside this frame, and the waiting "Right"
  // trigger is taken in the same frame.
  Frames(1, 0.3);
  EXPECT_EQ(a->CurrentStateName(), "East") << "taken the moment the fade ended";
  EXPECT_FALSE(a->IsTriggerSet("Right"));
}

TEST_F(AnimTest, StatesThatHandOverWithoutEndDoNotHangTheFrame) {
  // Both exits are due the moment a state is entered, so a frame that followed every due
  // transition would never end; the number followed per frame has to be limited.
  Animator* a = Animated(R"(<animator>
  <layer name="Base">
    <state name="Ping"/>
    <state name="Pong"/>
    <transition from="Ping" to="Pong" exitTime="0"/>
    <transition from="Pong" to="Ping" exitTime="0"/>
  </layer>
</animator>)");
  Frames(3);
  // Which of the two states it stops in is left open; only returning with a valid state counts.
  EXPECT_FALSE(a->CurrentStateName().empty());
}

TEST_F(AnimTest, UnknownParametersAndLayersAreWarnings) {
  Animator* a = Animated(triggerXml);
  // A parameter of the wrong kind gets a different warning from one that does not exist, and the
  // refused SetBool must not set the trigger of that name.
  a->SetBool("Go", true);
  a->SetTrigger("Nope");
  a->SetLayerWeight("Nope", 1);
  a->SetLayerWeight(7, 1);
  EXPECT_EQ(log.Texts(LogLevel::Warning),
            (std::vector<std::string>{"Animator on Obj: parameter \"Go\" is not a bool",
                                      "Animator on Obj: no parameter \"Nope\"",
                                      "Animator on Obj: no layer \"Nope\"",
                                      "Animator on Obj: no layer 7"}));
  EXPECT_FALSE(a->IsTriggerSet("Go"));
}

TEST_F(AnimTest, DisabledAnimatorKeepsItsPlaceAndGoesOnWhenEnabled) {
  Animator* a = Animated(exitXml);
  Frames(1, 0.5);
  a->SetEnabled(false);
  // These two seconds would carry "Intro" past its exit if time still counted while disabled.
  Frames(4, 0.5);
  EXPECT_EQ(a->CurrentStateName(), "Intro");
  EXPECT_NEAR(a->NormalizedTime(), 0.5, 1e-5);
  ASSERT_TRUE(a->GetGameObject().GetComponent("Animator")->CallOperation("Enable"));
  // Goes on from 0.5 to 1.25, past the end of "Intro", which shows that the earlier half second
  // was kept.
  Frames(1, 0.75);
  EXPECT_EQ(a->CurrentStateName(), "Loop");
}

TEST_F(AnimTest, NamedOperationsServeSceneBindings) {
  Animator* a = Animated(triggerXml);
  Component* c = a->GetGameObject().GetComponent("Animator");
  ASSERT_TRUE(c->CallOperation("SetTrigger", std::string("Go")));
  Frames(1);
  EXPECT_EQ(a->CurrentStateName(), "B");
  // With only a state name given, Play acts on the base layer, and as with a direct call no frame
  // is needed.
  ASSERT_TRUE(c->CallOperation("Play", std::string("A")));
  EXPECT_EQ(a->CurrentStateName(), "A");

  Animator* s = Animated(switchXml, "Switch");
  Component* sc = s->GetGameObject().GetComponent("Animator");
  // The value is part of the operation's name, so the single argument is free to carry the
  // parameter's name.
  ASSERT_TRUE(sc->CallOperation("SetBoolTrue", std::string("On")));
  EXPECT_TRUE(s->GetBool("On"));
  ASSERT_TRUE(sc->CallOperation("SetBoolFalse", std::string("On")));
  EXPECT_FALSE(s->GetBool("On"));
}

}  // namespace
}  // namespace engine
