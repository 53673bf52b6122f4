#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "tests/support/UiWorld.h"

// Content calls code by name (button bindings, native callbacks, delayed calls, messages, and
// operations that call others by name): each call is a fault boundary of its own, so a fault
// is one error line and the caller goes on.

namespace engine {
namespace {

using Journal = std::vector<std::string>;

struct Relay : Component {
  Journal* journal = nullptr;
  void Explode() { throw std::runtime_error("boom"); }
  // Calls Explode by name, as game code calls other components, then goes on.
  void ExplodeThenGoOn() {
    CallOperation("Explode");
    journal->push_back("went on");
  }
};

struct NamedCallFaults : ::testing::Test {
  testing_support::UiWorld ui;
  Journal journal;
  Relay* relay = nullptr;

  NamedCallFaults() {
    ui.world.Registry().Register<Relay>("Relay", [](ClassBuilder<Relay>& c) {
      c.Op("Explode", &Relay::Explode).Op("ExplodeThenGoOn", &Relay::ExplodeThenGoOn);
    });
    GameObject* object = ui.world.CreateObject("Relay");
    relay = static_cast<Relay*>(object->AddComponent("Relay"));
    relay->journal = &journal;
  }
};

TEST_F(NamedCallFaults, AFaultInANamedCallIsOneErrorLineAndTheCallerGoesOn) {
  struct Way {
    const char* what;
    void (*call)(NamedCallFaults&);
  };
  const Way ways[] = {
      {"a message",
       [](NamedCallFaults& t) { t.relay->GetGameObject().SendMessage("ExplodeThenGoOn"); }},
      {"a native callback",
       [](NamedCallFaults& t) {
         t.ui.world.QueueNativeCallback("Relay", "ExplodeThenGoOn", "");
         t.ui.Frame();
       }},
      {"a delayed call",
       [](NamedCallFaults& t) {
         t.relay->Invoke("ExplodeThenGoOn", 0.01f);
         t.ui.Frame(2);
       }},
      {"a button binding",
       [](NamedCallFaults& t) {
         GameObject* o = t.ui.Box("Button", nullptr, {0, 0, 100, 100});
         auto* button = o->AddComponent<Button>();
         Node binding;
         binding.tag = "onClick";
         binding.attributes = {
             {"target", "Relay"}, {"component", "Relay"}, {"op", "ExplodeThenGoOn"}};
         Node settings;
         settings.children.push_back(binding);
         button->Configure(settings);
         button->Press();
       }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.what);
    journal.clear();
    ui.log.Clear();
    way.call(*this);
    EXPECT_EQ(journal, Journal{"went on"});
    EXPECT_EQ(ui.log.Errors(), std::vector<std::string>{"Explode of Relay on Relay: boom"});
  }
}

}  // namespace
}  // namespace engine
