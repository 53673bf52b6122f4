/*
 * Gives the animation tests a world they can step by hand, with controllers written as XML strings
 * and a list of the events that came out. A test builds an object with Animated, steps it with
 * Frames, then reads transforms, the Animator or the events list. Events reach EventJournal
 * through the operation names registered in the AnimTest constructor, and each line starts with
 * the frame number so that tests can check timing as well as order.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/EngineComponents.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ControllerParser.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"

namespace anim_testing {

// Receives animation events and writes each as "<frame> <what>".
class EventJournal : public engine::Component {
 public:
  // Borrowed, so the list must outlive the component; while it is null, notes are dropped.
  std::vector<std::string>* lines = nullptr;
  // Makes Mark fail before it writes a line, to show how a throwing receiver is handled.
  bool throwOnMark = false;

  void Note(const std::string& what) {
    if (lines) lines->push_back(std::to_string(GetWorld().FrameCount()) + " " + what);
  }
  void Mark() {
    if (throwOnMark) throw std::runtime_error("mark failed");
    Note("Mark");
  }
  void Num(int n) { Note("Num " + std::to_string(n)); }
  // std::to_string writes six decimals, so cutting to four characters turns 0.750000 into "0.75".
  void Amount(float f) { Note("Amount " + std::to_string(f).substr(0, 4)); }
  void Word(const std::string& w) { Note("Word " + w); }
};

// A world with the engine's components and the journal registered, and small helpers.
struct AnimTest : ::testing::Test {
  engine::LogCapture log;
  // Declared before world and so destroyed after it, which keeps the journals' pointers to this
  // list valid for as long as the world lives.
  std::vector<std::string> events;
  engine::World world;

  AnimTest() {
    engine::RegisterEngineComponents(world.Registry());
    world.Registry().Register<EventJournal>("EventJournal",
                                            [](engine::ClassBuilder<EventJournal>& c) {
                                              c.Op("Mark", &EventJournal::Mark);
                                              c.Op("Num", &EventJournal::Num);
                                              c.Op("Amount", &EventJournal::Amount);
                                              c.Op("Word", &EventJournal::Word);
                                            });
  }

  static std::shared_ptr<const engine::AnimatorController> Parse(std::string_view xml) {
    engine::ControllerParse parsed = engine::ParseAnimatorController(xml, "Test");
    // Each parse error fails the running test, but the controller is still returned so the test
    // can go on.
    for (const std::string& e : parsed.errors) ADD_FAILURE() << e;
    return parsed.controller;
  }

  // An object with an Animator playing xml and a journal for its events.
  engine::Animator* Animated(std::string_view xml, const std::string& name = "Obj",
                             engine::GameObject* parent = nullptr) {
    // Children that curves aim at may be added after this call, as long as they exist before the
    // first frame that needs them.
    engine::GameObject* o = world.CreateObject(name, parent);
    o->AddComponent<EventJournal>()->lines = &events;
    auto* a = o->AddComponent<engine::Animator>();
    a->SetController(Parse(xml));
    return a;
  }

  void Frames(int n, double dt = 1.0 / 60) {
    for (int i = 0; i < n; ++i) world.Step(dt);
  }
};

}  // namespace anim_testing
