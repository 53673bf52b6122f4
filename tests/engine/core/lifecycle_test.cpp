/*
 * Steps a world frame by frame and compares the callbacks its components receive with an exact
 * list. Probes write their label and the callback's name to one journal in the fixture, so the
 * order across objects can be seen, and a log capture beside it collects error lines. A typical
 * test creates objects, attaches probes, calls Frame() and reads the journal, clearing it first
 * where the set-up callbacks don't matter.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "tests/support/Probe.h"

namespace engine {
namespace {

using testing_support::Probe;
using Journal = std::vector<std::string>;

struct LifecycleTest : ::testing::Test {
  // Declared first: the world's teardown still writes to the journal and the log.
  Journal journal;
  LogCapture log;
  World world;

  LifecycleTest() { testing_support::RegisterProbe(world); }

  // Journal and label are set only once AddComponent has returned, so a callback that runs inside
  // it can't be recorded under this label. Tests that expect Awake in the journal hold it back
  // with a batch or a hidden parent.
  Probe* AddProbe(GameObject* o, const std::string& label) {
    auto* p = o->AddComponent<Probe>();
    p->journal = &journal;
    p->label = label;
    return p;
  }
  void Frame() { world.Step(1.0 / 60); }
};

TEST_F(LifecycleTest, BatchWakesEveryComponentBeforeAnyStartsThenRunsTheFrameOrder) {
  world.BeginBatch();
  AddProbe(world.CreateObject("A"), "a");
  AddProbe(world.CreateObject("B"), "b");
  EXPECT_TRUE(journal.empty()) << "nothing wakes inside the batch";
  world.EndBatch();
  Frame();
  // The order goes phase by phase and not object by object: both probes are awake before either is
  // enabled, and both have updated before either gets LateUpdate.
  EXPECT_EQ(journal, (Journal{"a:Awake", "b:Awake", "a:OnEnable", "b:OnEnable", "a:Start",
                              "b:Start", "a:Update", "b:Update", "a:LateUpdate", "b:LateUpdate"}));
}

TEST_F(LifecycleTest, HiddenObjectWakesOnlyWhenShownAndStartsOnce) {
  GameObject* parent = world.CreateObject("Parent");
  // Only the parent is ever switched. The child's own setting stays untouched, so its callbacks
  // follow from the state of its ancestor.
  parent->SetActive(false);
  GameObject* child = world.CreateObject("Child", parent);
  AddProbe(child, "c");
  Frame();
  EXPECT_TRUE(journal.empty());

  parent->SetActive(true);
  Frame();
  // Hiding and showing with no frame between still gives one OnDisable and one OnEnable, but no
  // second Awake or Start.
  parent->SetActive(false);
  parent->SetActive(true);
  Frame();
  EXPECT_EQ(journal, (Journal{"c:Awake", "c:OnEnable", "c:Start", "c:Update", "c:LateUpdate",
                              "c:OnDisable", "c:OnEnable", "c:Update", "c:LateUpdate"}));
}

TEST_F(LifecycleTest, DisabledComponentSkipsUpdatesButKeepsItsObject) {
  GameObject* a = world.CreateObject("A");
  Probe* p = AddProbe(a, "a");
  Frame();
  p->SetEnabled(false);
  Frame();
  EXPECT_EQ(p->updates, 1);
  p->SetEnabled(true);
  Frame();
  EXPECT_EQ(p->updates, 2);
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrameAndEmptiesHandles) {
  GameObject* a = world.CreateObject("A");
  GameObject* child = world.CreateObject("Child", a);
  Probe* p = AddProbe(child, "c");
  Ref<GameObject> handle = a->GetRef();
  Ref<Probe> probeHandle = p->GetRef<Probe>();
  // This frame gets Start out of the way, so that the cleared journal holds just the frame of the
  // destruction.
  Frame();
  journal.clear();

  world.Destroy(a);
  EXPECT_TRUE(handle) << "still there until the frame ends";
  EXPECT_EQ(world.Find("A/Child"), nullptr) << "but no longer found";
  Frame();
  // Destroying the parent takes the child along, yet the child's probe still gets both updates of
  // the running frame before it is disabled and destroyed.
  EXPECT_EQ(journal, (Journal{"c:Update", "c:LateUpdate", "c:OnDisable", "c:OnDestroy"}));
  EXPECT_FALSE(handle);
  EXPECT_FALSE(probeHandle);
  EXPECT_EQ(handle.Get(), nullptr);
}

TEST_F(LifecycleTest, DestroyingOneComponentLeavesTheObject) {
  GameObject* a = world.CreateObject("A");
  Probe* p = AddProbe(a, "a");
  Ref<Probe> handle = p->GetRef<Probe>();
  world.Destroy(p);
  // Lookup by type misses the component at once, while the handle is checked for emptiness after
  // the frame.
  EXPECT_EQ(a->GetComponent<Probe>(), nullptr);
  Frame();
  EXPECT_FALSE(handle);
  EXPECT_TRUE(a->AllComponents().empty());
  EXPECT_EQ(world.Find("A"), a);
}

TEST_F(LifecycleTest, ExceptionsAreLoggedAtTheCallbackBoundaryAndTheFrameGoesOn) {
  Probe* bad = AddProbe(world.CreateObject("Bad"), "bad");
  Probe* good = AddProbe(world.CreateObject("Good"), "good");
  bad->throwInUpdate = true;
  Frame();
  Frame();
  // Two frames give two errors: a component that throws is not switched off and is called again in
  // the next frame.
  EXPECT_EQ(log.Count(LogLevel::Error, "Update of Probe on Bad: probe failed"), 2);
  EXPECT_EQ(good->updates, 2);
}

TEST_F(LifecycleTest, PauseAndResumeReachEnabledComponents) {
  AddProbe(world.CreateObject("A"), "a");
  Probe* hidden = AddProbe(world.CreateObject("H"), "h");
  // Hiding writes to the journal too, so it has to come before the clear.
  hidden->GetGameObject().SetActive(false);
  journal.clear();
  world.SetApplicationPaused(true);
  world.SetApplicationPaused(false);
  EXPECT_EQ(journal, (Journal{"a:Pause", "a:Resume"}));
}

TEST_F(LifecycleTest, AddComponentByClassNameAndUnknownName) {
  GameObject* a = world.CreateObject("A");
  EXPECT_NE(a->AddComponent("Probe"), nullptr);
  EXPECT_NE(a->GetComponent("Probe"), nullptr);
  EXPECT_EQ(a->AddComponent("NoSuchThing"), nullptr);
  EXPECT_TRUE(
      log.Contains(LogLevel::Error, "AddComponent: no component class named NoSuchThing (on A)"));
}

}  // namespace
}  // namespace engine
