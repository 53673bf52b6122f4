#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/EngineComponents.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventDispatcher.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/Probe.h"

namespace testing_support {

// A world with the engine's components, a root canvas "Canvas" and a working event
// dispatcher, for tests of interface code. Rectangles are given in canvas points from the
// lower-left corner of the parent's rectangle.
struct UiWorld {
  std::vector<std::string> journal;
  engine::LogCapture log;
  engine::World world;
  FrameDriver driver{world};
  engine::GameObject* canvas = nullptr;
  engine::EventDispatcher* dispatcher = nullptr;

  UiWorld() {
    engine::RegisterEngineComponents(world.Registry());
    RegisterProbe(world);
    canvas = world.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    dispatcher = world.CreateObject("EventSystem")->AddComponent<engine::EventDispatcher>();
    Frame();  // the dispatcher starts and works from the next frame on
  }

  void Frame(int n = 1) { driver.Frames(n); }

  // An interface object with anchors and pivot at its lower-left corner.
  engine::GameObject* Box(const std::string& name, engine::GameObject* parent, engine::Rect r) {
    engine::GameObject* o = world.CreateObject(name, parent ? parent : canvas);
    engine::Transform& t = o->GetTransform();
    t.SetAnchors({0, 0}, {0, 0});
    t.SetPivot({0, 0});
    t.SetSizeDelta({r.width, r.height});
    t.SetAnchoredPosition({r.x, r.y});
    return o;
  }

  template <class T>
  T* Add(engine::GameObject* o) {
    return o->AddComponent<T>();
  }

  Probe* AddProbe(engine::GameObject* o, const std::string& label) {
    Probe* p = o->AddComponent<Probe>();
    p->journal = &journal;
    p->label = label;
    return p;
  }

  void Pointer(engine::PointerEvent::Kind kind, engine::Vec2 p) {
    world.GetInput().QueuePointer({kind, p});
  }
  // A pointer down and up at one point within one frame.
  void Tap(engine::Vec2 p) {
    Pointer(engine::PointerEvent::Kind::Down, p);
    Pointer(engine::PointerEvent::Kind::Up, p);
    Frame();
  }
  // Down at `from`, moves in `steps` frames to `to`, up there.
  void Drag(engine::Vec2 from, engine::Vec2 to, int steps = 4) {
    Pointer(engine::PointerEvent::Kind::Down, from);
    Frame();
    for (int i = 1; i <= steps; ++i) {
      float f = static_cast<float>(i) / static_cast<float>(steps);
      Pointer(engine::PointerEvent::Kind::Move,
              {from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f});
      Frame();
    }
    Pointer(engine::PointerEvent::Kind::Up, to);
    Frame();
  }
};

}  // namespace testing_support
