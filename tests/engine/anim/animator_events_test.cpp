/*
 * Checks when animation events are sent, to whom, and in what order. The clips call EventJournal
 * operations, whose lines start with the frame number, so one list comparison covers time, order
 * and argument together. Events come either as direct calls, where a missing receiver is an error,
 * or as cues, which do nothing unless bound. The tests step across event times in small and large
 * frames to show that none is lost or sent twice.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/anim/AnimTestWorld.h"

namespace engine {
namespace {

using anim_testing::AnimTest;
using anim_testing::EventJournal;
using Lines = std::vector<std::string>;

// Events sit at the very start and the very end of the clip. The end needs care because the exit
// to "After" is due at the same moment as "Mark".
constexpr const char* beatsXml = R"(<animator>
  <layer name="Base">
    <state name="Beats" clip="Beats"/>
    <state name="After"/>
    <transition from="Beats" to="After" exitTime="1"/>
  </layer>
  <clip name="Beats" length="1">
    <event time="0" call="Num" int="0"/>
    <event time="0.25" call="Num" int="1"/>
    <event time="0.5" call="Word" string="half"/>
    <event time="0.75" call="Amount" float="0.75"/>
    <event time="1" call="Mark"/>
  </clip>
</animator>)";

class EventStepTest : public AnimTest, public testing::WithParamInterface<double> {};

TEST_P(EventStepTest, EachEventFiresOnceInTheFrameThatPassesIt) {
  const double dt = GetParam();
  Animated(beatsXml);
  // Plays three frames beyond the end of the clip, so an event sent a second time would show up in
  // the list.
  Frames(static_cast<int>(std::ceil(1.0 / dt)) + 3, dt);
  // With steps of 0.3, the times 0.25, 0.5, 0.75 and 1 are passed in frames 1, 2, 3 and 4; with a
  // step of 2.0 all of them fall in frame 1. The small tolerance absorbs rounding in the product.
  auto frameOf = [&](double t) {
    // The first frame whose end reaches t; the clip starts in frame 1.
    long frame = 1;
    while (frame * static_cast<float>(dt) < t - 1e-6) ++frame;
    return std::to_string(frame);
  };
  EXPECT_EQ(events,
            (Lines{frameOf(0) + " Num 0", frameOf(0.25) + " Num 1", frameOf(0.5) + " Word half",
                   frameOf(0.75) + " Amount 0.75", frameOf(1) + " Mark"}));
  EXPECT_TRUE(log.Errors().empty());
}

INSTANTIATE_TEST_SUITE_P(FrameSteps, EventStepTest, testing::Values(1.0 / 60, 0.1, 0.3, 0.5, 2.0));

TEST_F(AnimTest, LoopingClipFiresItsEventOncePerRoundAndAtMostOncePerFrame) {
  Animated(R"(<animator>
  <layer name="Base"><state name="Loop" clip="Loop"/></layer>
  <clip name="Loop" length="1" loop="true">
    <event time="0" call="Num" int="0"/>
    <event time="0.5" call="Num" int="5"/>
  </clip>
</animator>)");
  Frames(5, 0.4);  // 0.4 .. 2.0
  // Time 2.0 is already the start of the third round, so frame 5 sends the event at time 0.
  EXPECT_EQ(events, (Lines{"1 Num 0", "2 Num 5", "3 Num 0", "4 Num 5", "5 Num 0"}));
  events.clear();
  Frames(1, 3.0);  // three rounds in one frame
  // From 2.0 to 5.0 each event time is passed three times, but one frame sends each event once, in
  // the order first reached: 2.5, then 3.0.
  EXPECT_EQ(events, (Lines{"6 Num 5", "6 Num 0"}));
}

TEST_F(AnimTest, EventWithoutReceiverIsAnErrorAndTheOthersStillArrive) {
  Animator* a = Animated(R"(<animator>
  <layer name="Base"><state name="S" clip="C"/></layer>
  <clip name="C" length="1">
    <event time="0.1" call="Nobody"/>
    <event time="0.2" call="Mark"/>
    <event time="0.3" call="Num" int="3"/>
  </clip>
</animator>)");
  // Mark now throws. The exception must be logged and must not keep "Num", which is due later in
  // the same frame, from arriving.
  a->GetGameObject().GetComponent<EventJournal>()->throwOnMark = true;
  Frames(1, 0.5);
  EXPECT_EQ(events, (Lines{"1 Num 3"}));
  EXPECT_EQ(log.Errors(), (Lines{"Animation event Nobody of clip C (Test) has no receiver on Obj",
                                 "Mark of EventJournal on Obj: mark failed"}));
}

TEST_F(AnimTest, EventsReachEveryComponentOfTheAnimatorsObjectOnly) {
  Animator* a = Animated(R"(<animator>
  <layer name="Base"><state name="S" clip="C"/></layer>
  <clip name="C"><event time="0" call="Word" string="hi"/></clip>
</animator>)");
  // A second journal on the same object gives the second identical line; the one on the child must
  // add nothing.
  a->GetGameObject().AddComponent<EventJournal>()->lines = &events;
  world.CreateObject("Child", &a->GetGameObject())->AddComponent<EventJournal>()->lines = &events;
  Frames(2);
  EXPECT_EQ(events, (Lines{"1 Word hi", "1 Word hi"}));
}

TEST_F(AnimTest, CuesCallWhatTheSceneBoundAndNothingOtherwise) {
  Animator* a = Animated(R"(<animator>
  <layer name="Base"><state name="S" clip="C"/></layer>
  <clip name="C" length="1">
    <event time="0.5" cue="Middle"/>
    <event time="1" cue="End"/>
  </clip>
</animator>)");
  // Two bindings on one cue both run, in the order they were bound. "Middle" stays unbound and
  // must pass without an error.
  a->BindCue("End", "Num", 7);
  a->BindCue("End", "Word", std::string("bye"));
  Frames(3, 0.5);
  EXPECT_EQ(events, (Lines{"2 Num 7", "2 Word bye"}));
  EXPECT_TRUE(log.Errors().empty());
}

TEST_F(AnimTest, LayerOfWeightZeroSendsNoEvents) {
  Animator* a = Animated(R"(<animator>
  <layer name="Base"/>
  <layer name="Talk" weight="0"><state name="Talking" clip="Talk"/></layer>
  <clip name="Talk" length="1" loop="true"><event time="0.5" call="Mark"/></clip>
</animator>)");
  Frames(2, 0.5);
  // The clip passes its event in these frames, but events are not saved up: raising the weight
  // later sends only the one that comes due in frame 3.
  EXPECT_TRUE(events.empty());
  a->SetLayerWeight("Talk", 0.2f);
  Frames(2, 0.5);
  EXPECT_EQ(events, (Lines{"3 Mark"}));
}

TEST_F(AnimTest, EventsGoOutAfterTheFramesValuesAreWritten) {
  // The end-of-opening event sees the panel at full size.
  struct SizeReader : Component {
    // Starts at -1 so that an event which never arrived cannot look like a scale.
    float seen = -1;
    void Read() { seen = GetTransform().LocalScale().x; }
  };
  // The event finds its receiver by operation name, so this local type has to register "Read" as
  // well.
  world.Registry().Register<SizeReader>(
      "SizeReader", [](ClassBuilder<SizeReader>& c) { c.Op("Read", &SizeReader::Read); });
  Animator* a = Animated(R"(<animator>
  <layer name="Base"><state name="Grow" clip="Grow"/></layer>
  <clip name="Grow" length="0.5">
    <curve property="scale"><key time="0" value="0 0 1"/><key time="0.5" value="1 1 1"/></curve>
    <event time="0.5" call="Read"/>
  </clip>
</animator>)");
  auto* reader = a->GetGameObject().AddComponent<SizeReader>();
  // The frame runs 0.1 s past the end of the clip, so the scale stays at its last key and the
  // event at 0.5 is due in the same frame.
  Frames(1, 0.6);
  EXPECT_EQ(reader->seen, 1);
}

}  // namespace
}  // namespace engine
