#include <gtest/gtest.h>

#include "engine/sdl/FramePacer.h"

namespace engine::sdl {
namespace {

constexpr double kFrame = 1.0 / 60;

FrameDemand Idle(double gameTime) {
  FrameDemand d;
  d.gameTime = gameTime;
  return d;
}

struct SdlFramePacer : ::testing::Test {
  FramePacer pacer{kFrame, 0.1};
  SdlFramePacer() { pacer.Stepped(100.0); }  // a first frame was made at real time 100
};

TEST_F(SdlFramePacer, TheFirstFrameComesAtOnce) {
  FramePacer fresh(kFrame);
  EXPECT_EQ(fresh.WaitBeforeStep(Idle(0), 5.0), 0);
  EXPECT_DOUBLE_EQ(fresh.StepFor(Idle(0), 5.0), kFrame);
}

TEST_F(SdlFramePacer, WhileBusyStepsOncePerFrameWithTheRealTimeStepClampedAfterAStall) {
  FrameDemand busy = Idle(1);
  busy.busy = true;
  EXPECT_NEAR(pacer.WaitBeforeStep(busy, 100.005), kFrame - 0.005, 1e-9);
  EXPECT_EQ(pacer.WaitBeforeStep(busy, 100.02), 0);
  EXPECT_NEAR(pacer.StepFor(busy, 100.02), 0.02, 1e-9);
  EXPECT_DOUBLE_EQ(pacer.StepFor(busy, 100.7), 0.1) << "a stall does not jump the game ahead";

  FrameDemand waitsForFrame = Idle(1);
  waitsForFrame.nextDue = -1;  // a routine waits for the next frame
  EXPECT_EQ(pacer.WaitBeforeStep(waitsForFrame, 100.02), 0);
}

TEST_F(SdlFramePacer, WhenNothingMovesOnlyInputOrTheNextTimerWakesTheWorld) {
  EXPECT_EQ(pacer.WaitBeforeStep(Idle(1), 100.02), FramePacer::kForever);

  FrameDemand timer = Idle(1);
  timer.nextDue = 6;  // five seconds of game time away
  EXPECT_NEAR(pacer.WaitBeforeStep(timer, 100.5), 4.5, 1e-9);
  EXPECT_NEAR(pacer.StepFor(timer, 105.0), 5.0, 1e-9) << "the wait's game time passes in one step";

  FrameDemand shot = Idle(1);
  shot.deadline = 3;  // a screenshot is due like a timer
  EXPECT_NEAR(pacer.WaitBeforeStep(shot, 100), 2, 1e-9);
}

TEST_F(SdlFramePacer, InputAfterALongIdleMovesTheGameByOneFrameOnly) {
  FrameDemand tap = Idle(1);
  tap.inputPending = true;
  tap.nextDue = 61;  // a minute away
  EXPECT_EQ(pacer.WaitBeforeStep(tap, 130), 0);
  EXPECT_DOUBLE_EQ(pacer.StepFor(tap, 130), kFrame)
      << "a panel opened by the tap must animate from its start";
  tap.nextDue = 20;  // the timer fell due during the idle wait
  EXPECT_NEAR(pacer.StepFor(tap, 130), 19, 1e-9);
}

}  // namespace
}  // namespace engine::sdl
