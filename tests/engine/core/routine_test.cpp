/*
 * Drives the routines and delayed calls of one probe through frames of 1/60 s and checks in which
 * frame each step runs. Starting a routine runs its body up to the first wait at once; after that,
 * Frames() moves it on. Names identify the routines of a component, so the tests start, replace,
 * stop and query them by name. Most steps are traced through a journal local to the test, while
 * the probe writes its callbacks to the fixture's.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "tests/support/Probe.h"

namespace engine {
namespace {

using testing_support::Probe;
using Journal = std::vector<std::string>;

// The name is taken by value because the coroutine keeps its own copy after the caller's temporary
// is gone. The journal is a reference and must outlive every resumption. With times 2 the entries
// are "0", "1" and "done", each one wait apart.
Routine Ticker(Journal& j, std::string name, float wait, int times) {
  for (int i = 0; i < times; ++i) {
    j.push_back(name + " " + std::to_string(i));
    co_await WaitSeconds(wait);
  }
  j.push_back(name + " done");
}

Routine AtEndOfFrame(Journal& j) {
  j.push_back("begin");
  co_await EndOfFrame{};
  j.push_back("end of frame");
  co_await NextFrame{};
  j.push_back("next frame");
}

Routine Throwing(Journal& j) {
  j.push_back("before");
  co_await NextFrame{};
  throw std::runtime_error("broken step");
}

struct RoutineTest : ::testing::Test {
  // Declared first: the world's teardown still writes to the journal and the log.
  Journal journal;
  LogCapture log;
  World world;
  GameObject* object = nullptr;
  Probe* probe = nullptr;

  RoutineTest() {
    testing_support::RegisterProbe(world);
    object = world.CreateObject("Holder");
    probe = object->AddComponent<Probe>();
    probe->journal = &journal;
    probe->label = "p";
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(1.0 / 60);
  }
};

TEST_F(RoutineTest, BodyRunsAtOnceThenResumesWhenItsWaitIsOver) {
  Journal j;
  probe->StartRoutine("Type", Ticker(j, "t", 0.03f, 2));
  EXPECT_EQ(j, Journal{"t 0"});
  Frames(1);  // 1/60 s: too early
  EXPECT_EQ(j, Journal{"t 0"});
  Frames(1);  // 2/60 s >= 0.03
  EXPECT_EQ(j, (Journal{"t 0", "t 1"}));
  Frames(2);
  EXPECT_EQ(j.back(), "t done");
  EXPECT_FALSE(probe->IsRoutineRunning("Type"));
}

TEST_F(RoutineTest, WaitOfHalfASecondEndsAfterExactlyThirtyFrames) {
  Journal j;
  // 29 frames are 0.483 s and 30 are 0.5 s. Thirty additions of 1/60 need not sum to exactly 0.5,
  // so the wait must not slip to frame 31 through rounding.
  probe->StartRoutine("Half", Ticker(j, "h", 0.5f, 1));
  Frames(29);
  EXPECT_EQ(j.size(), 1u);
  Frames(1);
  EXPECT_EQ(j.back(), "h done");
}

TEST_F(RoutineTest, StartingANameAgainStopsTheRunningOne) {
  Journal j;
  probe->StartRoutine("Type", Ticker(j, "first", 0.1f, 5));
  // The first routine has already written "first 0" when it is replaced. Left alone, it would have
  // written "first 1" after 0.1 s, well within the 30 frames.
  probe->StartRoutine("Type", Ticker(j, "second", 0.1f, 1));
  Frames(30);
  EXPECT_EQ(j, (Journal{"first 0", "second 0", "second done"}));
}

TEST_F(RoutineTest, StopByNameLeavesOtherNamesRunning) {
  Journal j;
  probe->StartRoutine("A", Ticker(j, "a", 0.1f, 3));
  probe->StartRoutine("B", Ticker(j, "b", 0.1f, 1));
  probe->StopRoutine("A");
  EXPECT_FALSE(probe->IsRoutineRunning("A"));
  EXPECT_TRUE(probe->IsRoutineRunning("B"));
  Frames(10);
  EXPECT_EQ(j, (Journal{"a 0", "b 0", "b done"}));
}

TEST_F(RoutineTest, RoutinesAndDelayedCallsEndWhenTheObjectIsHiddenOrDestroyed) {
  Journal j;
  probe->StartRoutine("A", Ticker(j, "a", 0.1f, 3));
  probe->Invoke("Ping", 0.1f);
  // No frame runs between hiding and showing, so it is the hiding itself that ends the routine and
  // the delayed call, and showing the object again doesn't revive them.
  object->SetActive(false);
  object->SetActive(true);
  Frames(20);
  EXPECT_EQ(j, Journal{"a 0"});
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "p:Ping"), 0);

  probe->StartRoutine("B", Ticker(j, "b", 0.1f, 3));
  world.Destroy(object);
  Frames(20);
  EXPECT_EQ(j, (Journal{"a 0", "b 0"}));
  // The probe is gone by now, so the count comes from the scheduler and not through the probe's
  // pointer.
  EXPECT_EQ(world.GetScheduler().RoutineCount(), 0);
}

TEST_F(RoutineTest, EndOfFrameWaitResumesAfterLateUpdate) {
  journal.clear();
  // The routine shares the probe's journal here, which makes its place among the callbacks
  // visible.
  probe->StartRoutine("E", AtEndOfFrame(journal));
  Frames(1);
  Frames(1);
  // "begin" comes before Start because the body runs when the routine is started. In the second
  // frame, the NextFrame wait resumes between Update and LateUpdate.
  Journal expected{"begin",        "p:Start",  "p:Update",   "p:LateUpdate",
                   "end of frame", "p:Update", "next frame", "p:LateUpdate"};
  EXPECT_EQ(journal, expected);
}

TEST_F(RoutineTest, AThrowingStepIsLoggedAndEndsTheRoutine) {
  Journal j;
  probe->StartRoutine("T", Throwing(j));
  Frames(3);
  EXPECT_FALSE(probe->IsRoutineRunning("T"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Routine T of Probe on Holder: broken step"));
}

TEST_F(RoutineTest, DelayedCallRunsItsOperationOnceWhenDueAndCanBeCancelled) {
  probe->Invoke("Ping", 0.2f);
  probe->Invoke("Count", 0.1f);  // takes an int: refused when it runs
  // 11 frames are 0.183 s, too early for 0.2 s; the twelfth reaches it. As a float, 0.2 is
  // slightly more than 0.2, so the call must count as due in spite of that difference.
  Frames(11);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "p:Ping"), 0);
  Frames(1);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "p:Ping"), 1);
  Frames(20);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "p:Ping"), 1);

  probe->Invoke("Ping", 0.1f);
  EXPECT_TRUE(probe->IsInvoking("Ping"));
  probe->CancelInvoke("Ping");
  Frames(20);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "p:Ping"), 1);
}

TEST_F(RoutineTest, ARoutineMayRestartItselfByName) {
  struct Self {
    static Routine Chain(Probe* p, Journal* j, int left) {
      co_await WaitSeconds(0.1f);
      j->push_back("step " + std::to_string(left));
      // The routine running under this name is the one making the call, so stopping it must not
      // tear down the coroutine while its code is still executing.
      if (left > 0) p->StartRoutine("Chain", Chain(p, j, left - 1));
    }
  };
  Journal j;
  probe->StartRoutine("Chain", Self::Chain(probe, &j, 2));
  // Three steps of 0.1 s each end after about 0.3 s, and 30 frames give 0.5 s.
  Frames(30);
  EXPECT_EQ(j, (Journal{"step 2", "step 1", "step 0"}));
  EXPECT_FALSE(probe->IsRoutineRunning("Chain"));
}

}  // namespace
}  // namespace engine
