/*
 * Tests the switch by which the native side turns user interaction off and on. The callbacks
 * change a shared override flag and the scene's event dispatcher together. A small component polls
 * the gate every frame and counts what gets through, so a test queues raw input, runs frames and
 * compares the counters.
 */
#include <gtest/gtest.h>

#include "engine/EngineComponents.h"
#include "engine/ui/EventDispatcher.h"
#include "game/serviceclient/Input.h"
#include "tests/game/serviceclient/ServiceClientWorld.h"

namespace game {
namespace {

using engine::Key;
using testing::ServiceClientWorld;

// Reads the back key and the pointer through the gate, as the back-key handlers do.
struct BackKeyReader : engine::Component {
  // The counters only grow, so a test can read them after several frames without missing an event.
  int backs = 0, releases = 0, pointerDowns = 0;
  void Update() override {
    engine::World& w = GetWorld();
    if (Input::GetKeyDown(w, Key::Back)) ++backs;
    if (Input::GetKeyUp(w, Key::Back)) ++releases;
    if (Input::GetMouseButtonDown(w, 0)) ++pointerDowns;
  }
};

struct InputGate : ::testing::Test, ServiceClientWorld {
  // Both pointers are set while MainMenu is built and belong to that scene, so they must not be
  // used once another scene has replaced it.
  BackKeyReader* reader = nullptr;
  engine::EventDispatcher* dispatcher = nullptr;

  InputGate() {
    // The component has to be registered before the scene is built, because the scene adds it by
    // name.
    world.Registry().Register<BackKeyReader>("BackKeyReader");
    scenes->Add("MainMenu", [this](engine::World& w) {
      AddClient(w, "ServiceClient", true);
      engine::GameObject* canvas = w.CreateObject("Canvas");
      dispatcher = static_cast<engine::EventDispatcher*>(canvas->AddComponent("EventDispatcher"));
      canvas->AddComponent("Input");
      reader = static_cast<BackKeyReader*>(canvas->AddComponent("BackKeyReader"));
    });
    world.Scenes().LoadImmediately("MainMenu");
    Frame();
  }
  // Press and release get a frame each, so a single call gives the reader one key-down and one
  // key-up to see.
  void PressBack() {
    world.GetInput().QueueKeyDown(Key::Back);
    Frame();
    world.GetInput().QueueKeyUp(Key::Back);
    Frame();
  }
  // Only the press is queued, so the finger stays down in the frames that follow.
  void Touch(engine::Vec2 at) {
    world.GetInput().QueuePointer({engine::PointerEvent::Kind::Down, at});
    Frame();
  }
};

TEST_F(InputGate, WhileInputIsOffKeysAndTouchesReadAsNothing) {
  Callback("TurnOffUserInteraction", "");
  EXPECT_TRUE(Input::overRideNeeded());
  EXPECT_FALSE(dispatcher->Enabled());
  // With its dispatcher disabled, the world has no current one, so the interface is shut off along
  // with the polled input.
  EXPECT_EQ(engine::EventDispatcher::Current(world), nullptr);

  PressBack();
  Touch({100, 200});
  EXPECT_EQ(reader->backs, 0);
  EXPECT_EQ(reader->releases, 0);
  EXPECT_EQ(reader->pointerDowns, 0);
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_TRUE(Input::touches().empty());
  EXPECT_EQ(Input::mousePosition(), (engine::Vec2{100, 200}))
      << "the pointer position is still copied";

  Callback("TurnOnUserInteraction", "");
  EXPECT_FALSE(Input::overRideNeeded());
  EXPECT_TRUE(dispatcher->Enabled());
  EXPECT_EQ(engine::EventDispatcher::Current(world), dispatcher);
  // The touch began while the gate was closed and was never released, so it shows up as soon as
  // the gate opens.
  EXPECT_EQ(Input::touchCount(), 1) << "the finger that stayed down";
  PressBack();
  EXPECT_EQ(reader->backs, 1);
  EXPECT_EQ(reader->releases, 1);
  EXPECT_TRUE(log.Errors().empty());
}

TEST_F(InputGate, SwitchingOnOnlyUndoesASwitchOff) {
  // The game switched its dispatcher off itself: a stray switch-on leaves it so.
  dispatcher->SetEnabled(false);
  // No switch-off came before this, so there is nothing to restore and the dispatcher keeps the
  // state the game gave it.
  Callback("TurnOnUserInteraction", "");
  EXPECT_FALSE(dispatcher->Enabled());
  dispatcher->SetEnabled(true);

  // Twice off, once on: the interface comes back.
  Callback("TurnOffUserInteraction", "");
  // Switch-offs are not counted: the second one must neither require a second switch-on nor record
  // the already disabled dispatcher as the state to return to.
  Callback("TurnOffUserInteraction", "");
  Callback("TurnOnUserInteraction", "");
  EXPECT_TRUE(dispatcher->Enabled());
  EXPECT_EQ(engine::EventDispatcher::Current(world), dispatcher);

  // The dispatcher went with its scene while input was off: switching on just opens the gate.
  Callback("TurnOffUserInteraction", "");
  scenes->Add("Plain", [](engine::World&) {});
  Load("Plain");
  Callback("TurnOnUserInteraction", "");
  EXPECT_FALSE(Input::overRideNeeded());
  EXPECT_TRUE(log.Errors().empty());
}

}  // namespace
}  // namespace game
