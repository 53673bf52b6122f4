/*
 * Checks what a button does when pressed, both with bindings described by scene nodes and with
 * listeners added in code. The fixture registers a Receiver class and puts one on a Menu object;
 * its methods write each call into a shared journal, which the tests compare with the expected
 * calls in order. FromScene passes the nodes through Configure, and Press then runs the scene
 * bindings first and the run-time listeners after them. Problems do not stop a press but end up in
 * the log, where the tests count them.
 */
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/ui/Image.h"
#include "tests/support/UiWorld.h"

namespace engine {
namespace {

using Journal = std::vector<std::string>;

// Takes one call of each argument kind and writes it down.
class Receiver : public Component {
 public:
  // Must be set before the first call, since Note uses it without a check. The tests point it at
  // the fixture's journal.
  Journal* journal = nullptr;
  void Note(const std::string& s) { journal->push_back(s); }
  void Ping() { Note("Ping"); }
  void Count(int n) { Note("Count " + std::to_string(n)); }
  void Scale(float f) {
    // A stream prints 0.5 as "0.5", while std::to_string would give "0.500000".
    std::ostringstream out;
    out << "Scale " << f;
    Note(out.str());
  }
  void Say(const std::string& s) { Note("Say " + s); }
  void Flag(bool b) { Note(b ? "Flag true" : "Flag false"); }
  // A null object is written down as "nothing" instead of being followed.
  void Take(GameObject* o) { Note("Take " + (o ? o->Path() : std::string("nothing"))); }
  void Fail() { throw std::runtime_error("receiver broke"); }
};

// Builds the node for one onClick entry. With the defaults it is a call without argument on the
// Receiver of Canvas/Menu; Binding("Count", "int", "42") stands for Count(42). Source and line
// reappear in warnings as "Scenes/Test:9".
Node Binding(std::string op, std::string kind = "none", std::string arg = "",
             std::string target = "Canvas/Menu", std::string component = "Receiver") {
  Node n;
  n.tag = "onClick";
  n.source = "Scenes/Test";
  n.line = 9;
  n.attributes = {{"target", std::move(target)},
                  {"component", std::move(component)},
                  {"op", std::move(op)},
                  {"kind", std::move(kind)},
                  {"arg", std::move(arg)}};
  return n;
}

struct ButtonTest : ::testing::Test {
  testing_support::UiWorld ui;
  // Refers to the journal inside ui, so ui has to stay declared before it.
  Journal& journal = ui.journal;
  GameObject* menu = nullptr;

  ButtonTest() {
    // Bindings name the class and its operations as text, so a method that is not listed here
    // cannot be reached from a scene node.
    ui.world.Registry().Register<Receiver>("Receiver", [](ClassBuilder<Receiver>& c) {
      c.Op("Ping", &Receiver::Ping).Op("Count", &Receiver::Count).Op("Scale", &Receiver::Scale);
      c.Op("Say", &Receiver::Say)
          .Op("Flag", &Receiver::Flag)
          .Op("Take", &Receiver::Take)
          .Op("Fail", &Receiver::Fail);
    });
    menu = ui.Box("Menu", nullptr, {0, 0, 1080, 1920});
    menu->AddComponent<Receiver>()->journal = &journal;
    ui.Box("Options", menu, {0, 0, 10, 10});
  }

  // A button made the way a scene file makes one: component, settings, then wake.
  Button* FromScene(const std::vector<Node>& bindings, GameObject* parent = nullptr) {
    ui.world.BeginBatch();
    // Without a parent the button goes under Menu, which gives it the path Canvas/Menu/Play that
    // the expected messages contain.
    GameObject* o = ui.Box("Play", parent ? parent : menu, {100, 100, 200, 100});
    o->AddComponent<Image>();
    // Creating by class name returns the general component type; the cast holds because the name
    // asked for is Button.
    auto* b = static_cast<Button*>(o->AddComponent("Button"));
    Node settings;
    settings.tag = "component";
    settings.source = "Scenes/Test";
    // Differs from the 9 in Binding, so a warning shows whether it is about the component or about
    // one binding.
    settings.line = 7;
    settings.attributes = {{"class", "Button"}};
    settings.children = bindings;
    b->Configure(settings);
    ui.world.EndBatch();
    return b;
  }
};

TEST_F(ButtonTest, SceneBindingsCallTheirOperationWithEachKindOfArgument) {
  Button* b = FromScene(
      {Binding("Ping"), Binding("Count", "int", "42"), Binding("Scale", "float", "0.5"),
       Binding("Say", "string", "Hello there"), Binding("Flag", "bool", "true"),
       Binding("Take", "object", "Canvas/Menu/Options"), Binding("Take", "object", "./Label", "."),
       Binding("SetActive", "bool", "false", "Canvas/Menu/Options", "GameObject")});
  // This Receiver and the Label below are added after the bindings were configured, yet the
  // bindings that use "." and "./Label" find them. Targets and arguments are therefore looked up
  // at the press, starting from the button when the path begins with a dot.
  b->GetGameObject().AddComponent<Receiver>()->journal = &journal;
  ui.world.CreateObject("Label", &b->GetGameObject());

  b->Press();
  // Eight bindings give seven entries: SetActive goes to the Options object itself, which writes
  // nothing down.
  EXPECT_EQ(journal, (Journal{"Ping", "Count 42", "Scale 0.5", "Say Hello there", "Flag true",
                              "Take Canvas/Menu/Options", "Take Canvas/Menu/Play/Label"}));
  EXPECT_FALSE(menu->Find("Options")->ActiveSelf())
      << "an object binding reaches the object itself";
  EXPECT_TRUE(ui.log.Errors().empty());
}

TEST_F(ButtonTest, SceneListenersSwitchOnAndOffByIndex) {
  Button* b = FromScene(
      {Binding("Count", "int", "0"), Binding("Count", "int", "1"), Binding("Count", "int", "2")});
  ASSERT_EQ(b->OnClick().BindingCount(), 3u);
  EXPECT_TRUE(b->SetListenerEnabled(1, false));
  b->Press();
  EXPECT_EQ(journal, (Journal{"Count 0", "Count 2"}));

  journal.clear();
  b->SetListenerEnabled(1, true);
  b->SetListenerEnabled(0, false);
  b->Press();
  EXPECT_EQ(journal, (Journal{"Count 1", "Count 2"}));

  // Three bindings have the indexes 0 to 2. An index on either side of that range is refused and
  // logs one error.
  EXPECT_FALSE(b->SetListenerEnabled(3, true));
  EXPECT_FALSE(b->SetListenerEnabled(-1, true));
  EXPECT_EQ(ui.log.Errors().size(), 2u);

  // Switched off in the file itself.
  Node off = Binding("Ping");
  off.attributes.emplace_back("enabled", "false");
  journal.clear();
  FromScene({off, Binding("Say", "string", "on")})->Press();
  EXPECT_EQ(journal, (Journal{"Say on"}));
}

TEST_F(ButtonTest, RunTimeListenersAddRemoveAndComeAfterTheSceneOnes) {
  Button* b = FromScene({Binding("Ping")});
  int first = b->AddListener([&] { journal.push_back("first"); });
  b->AddListener([&] { journal.push_back("second"); });
  b->Press();
  EXPECT_EQ(journal, (Journal{"Ping", "first", "second"}));

  journal.clear();
  EXPECT_TRUE(b->RemoveListener(first));
  // The number AddListener returned works for one removal; after that it matches nothing.
  EXPECT_FALSE(b->RemoveListener(first));
  b->Press();
  EXPECT_EQ(journal, (Journal{"Ping", "second"}));

  // A set-up that runs twice clears what it added before: the click is never doubled.
  for (int i = 0; i < 2; ++i) {
    // The first pass also removes "second", left over from above. The second pass removes the
    // "handle" of the first, so one remains.
    b->RemoveAllListeners();
    b->AddListener([&] { journal.push_back("handle"); });
  }
  journal.clear();
  b->Press();
  EXPECT_EQ(journal, (Journal{"Ping", "handle"})) << "the scene's listener stays";

  // A listener guarded by a component lapses when the component goes.
  auto* owner = ui.world.CreateObject("Owner")->AddComponent<Receiver>();
  b->OnClick().AddListener(*owner, [&] { journal.push_back("guarded"); });
  ui.world.Destroy(&owner->GetGameObject());
  // Runs a frame between Destroy and the press, so the owner is really gone when the listeners
  // run.
  ui.Frame();
  journal.clear();
  b->Press();
  EXPECT_EQ(journal, (Journal{"Ping", "handle"}));
  // Counts "handle" alone: the lapsed listener is gone, and the scene's Ping is counted by
  // BindingCount instead.
  EXPECT_EQ(b->OnClick().ListenerCount(), 1u);
}

TEST_F(ButtonTest, AClonedButtonKeepsTheSceneBindingsButNotTheRunTimeListeners) {
  Button* b = FromScene({Binding("Take", "object", ".", "Canvas/Menu")});
  b->SetListenerEnabled(0, true);
  b->AddListener([&] { journal.push_back("original's"); });
  GameObject* clone = ui.world.Instantiate(b->GetGameObject(), menu);
  clone->GetComponent<Button>()->Press();
  // Had the copy kept the object found for the original, the entry would end in Play without
  // (Clone). The single entry also shows that the run-time listener was not copied.
  EXPECT_EQ(journal, (Journal{"Take Canvas/Menu/Play(Clone)"}))
      << "references resolve from the clone";
}

TEST_F(ButtonTest, AFaultyOrBrokenBindingIsLoggedAndTheRestStillRun) {
  Button* b =
      FromScene({Binding("Fail"), Binding("Count", "int", "many"),
                 Binding("Ping", "none", "", "Canvas/Nowhere"),
                 Binding("Ping", "none", "", "Canvas/Menu", "Missing"), Binding("Nope"),
                 Binding("Count", "wrongkind", "1"), Binding("Say", "string", "still here")});
  EXPECT_EQ(b->OnClick().BindingCount(), 7u) << "unreadable bindings keep their index";
  // The two bindings that cannot be parsed are reported while the button is configured, before any
  // press. Missing targets and operations show up only when it is pressed.
  EXPECT_EQ(
      ui.log.Texts(LogLevel::Warning),
      (std::vector<std::string>{"Scenes/Test:9: Button onClick: arg \"many\" is not a whole number",
                                "Scenes/Test:9: Button onClick: kind \"wrongkind\" is not none, "
                                "int, float, string, bool or object"}));
  b->AddListener([] { throw std::runtime_error("listener broke"); });
  b->AddListener([&] { journal.push_back("last"); });
  b->Press();
  EXPECT_EQ(journal, (Journal{"Say still here", "last"}));
  // The fault, the two unreadable bindings, the missing object, the missing component, the
  // missing operation and the faulty listener.
  EXPECT_EQ(ui.log.Errors().size(), 7u);
  EXPECT_TRUE(ui.log.Contains(
      LogLevel::Error,
      "onClick of Button on Canvas/Menu/Play: Receiver.Ping: no object Canvas/Nowhere"));
}

TEST_F(ButtonTest, MisspeltSettingsAreNamed) {
  Node misspelt = Binding("Ping");
  misspelt.tag = "onClik";
  Node unknown = Binding("Ping");
  unknown.attributes.emplace_back("agr", "1");
  Button* b = FromScene({misspelt, unknown});
  EXPECT_EQ(ui.log.Texts(LogLevel::Warning),
            (std::vector<std::string>{"Scenes/Test:9: Button onClick: unknown setting 'agr'",
                                      "Scenes/Test:7: Button: unknown element <onClik>"}));
  // The misspelt element adds no binding, while the one with an unknown setting is still kept.
  EXPECT_EQ(b->OnClick().BindingCount(), 1u);
}

TEST_F(ButtonTest, PressRunsTheListenersEvenWhenATapCouldNot) {
  Button* b = FromScene({Binding("Ping")});
  b->SetInteractable(false);
  // The button spans 100 to 300 across and 100 to 200 down, so the tap does land on it and fails
  // only because the button is switched off.
  ui.Tap({150, 150});
  EXPECT_TRUE(journal.empty());
  b->Press();
  EXPECT_EQ(journal, Journal{"Ping"});
  EXPECT_EQ(b->GetGameObject().GetComponent<Image>()->Tint(), b->DisabledColor());
}

}  // namespace
}  // namespace engine
