/*
 * Writes scene and prefab files as XML text, loads them into a world and checks the objects,
 * placements, component settings and messages that result. Recorder components write to a shared
 * journal when they wake, which shows the order of waking and whether references resolve by then.
 * Faults in a file are expected to be logged with file and line while the rest still loads, so the
 * tests compare whole error lists. The last test runs the same kind of checks through
 * CheckSceneFile, with a map of texts in place of a world and its resources.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/scene/ResourceScenes.h"
#include "engine/scene/SceneCheck.h"
#include "engine/storage/Resources.h"
#include "tests/support/Probe.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

using testing_support::TempFolder;

// Notes at Awake what it was configured with and whether its reference already resolves.
class Recorder : public Component {
 public:
  // The world creates the components, so a test has no handle on them and reads this list instead.
  // It outlives a test, which is why the fixture clears it.
  static inline std::vector<std::string> journal;
  void Awake() override {
    std::string ref = Settings().Get("target");
    // The path is resolved with this object as the starting point, so relative targets such as
    // ../Stretched work. Without a target the entry ends after the label.
    GameObject* target = ref.empty() ? nullptr : GetWorld().ResolvePath(GetGameObject(), ref);
    journal.push_back(GetGameObject().Path() + " awake label=" + Settings().Get("label", "-") +
                      (ref.empty() ? ""
                       : target    ? " target found"
                                   : " target missing"));
  }
};

class SceneReaderTest : public testing::Test {
 protected:
  SceneReaderTest() {
    // Entries from an earlier test must go before this one loads anything. The component classes
    // are registered here as well, because a scene naming an unregistered class logs an error.
    Recorder::journal.clear();
    world.Registry().Register<Recorder>("Recorder");
    testing_support::RegisterProbe(world);
    resources->AddFolder(folder.Path());
    world.SetResources(resources);
    world.Scenes().SetSource(std::make_shared<ResourceScenes>(resources));
  }
  void Write(const std::string& path, const std::string& text) { folder.Write(path, text); }
  bool Load(const std::string& name) { return world.Scenes().LoadImmediately(name); }
  // Returns the settings of the component at the given index, on an inactive object too. When
  // there is none it returns a shared empty node, so the test reports its failures instead of
  // crashing. The reference is good only while the component exists.
  const Node& SettingsOf(const std::string& path, size_t index = 0) {
    GameObject* o = world.Find(path, true);
    EXPECT_NE(o, nullptr) << path;
    static const Node none;
    if (!o || o->AllComponents().size() <= index) return none;
    return o->AllComponents()[index]->Settings();
  }

  LogCapture log;
  TempFolder folder;
  std::shared_ptr<Resources> resources = std::make_shared<Resources>();
  World world;
};

TEST_F(SceneReaderTest, BuildsObjectsPlacementsAndComponentSettings) {
  Write("Scenes/Menu.scene", R"(<scene>
  <object name="Canvas" tag="MainCanvas">
    <rect anchorMin="0 0" anchorMax="1 1" pivot="0.5 0.5" position="0 0" size="0 0"/>
    <object name="Panel" active="false">
      <rect anchorMin="0.5 1" anchorMax="0.5 1" pivot="0 1" position="10 -20 3" size="200 80"/>
      <component class="Recorder" label="hello" target="../Stretched">
        <onClick target="Canvas" op="Show" kind="int" arg="2"/>
      </component>
    </object>
    <object name="Stretched"><rect anchorMin="0 0" anchorMax="1 1" offsetMin="5 6" offsetMax="-7 -8"/></object>
  </object>
  <object name="Camera">
    <transform position="1 2 -10" rotation="30" scale="2 3"/>
  </object>
</scene>
)");
  ASSERT_TRUE(Load("Menu"));
  EXPECT_EQ(log.Errors(), std::vector<std::string>{});

  GameObject* canvas = world.Find("Canvas");
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->Tag(), "MainCanvas");
  EXPECT_EQ(canvas->ChildCount(), 2u);

  // Panel is inactive, so the lookup has to be told to include inactive objects.
  GameObject* panel = world.Find("Canvas/Panel", true);
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->ActiveSelf());
  const Transform& pt = panel->GetTransform();
  EXPECT_TRUE(pt.IsRect());
  EXPECT_EQ(pt.AnchorMin(), (Vec2{0.5f, 1}));
  EXPECT_EQ(pt.Pivot(), (Vec2{0, 1}));
  EXPECT_EQ(pt.AnchoredPosition(), (Vec2{10, -20}));
  EXPECT_EQ(pt.SizeDelta(), (Vec2{200, 80}));
  // The first two numbers of the position become the anchored position and the third becomes the
  // local depth.
  EXPECT_EQ(pt.LocalPosition().z, 3);

  const Transform& st = world.Find("Canvas/Stretched")->GetTransform();
  // A rectangle may be given by its two offsets instead of by position and size.
  EXPECT_EQ(st.OffsetMin(), (Vec2{5, 6}));
  EXPECT_EQ(st.OffsetMax(), (Vec2{-7, -8}));

  const Transform& cam = world.Find("Camera")->GetTransform();
  EXPECT_FALSE(cam.IsRect());
  EXPECT_EQ(cam.LocalPosition(), (Vec3{1, 2, -10}));
  EXPECT_EQ(cam.LocalRotation(), 30);
  // A scale of two numbers leaves the third at 1.
  EXPECT_EQ(cam.LocalScale(), (Vec3{2, 3, 1}));

  // The whole <component> element, with where it stood.
  const Node& s = SettingsOf("Canvas/Panel");
  EXPECT_EQ(s.tag, "component");
  EXPECT_EQ(s.Get("class"), "Recorder");
  EXPECT_EQ(s.Get("label"), "hello");
  EXPECT_EQ(s.source, "Scenes/Menu");
  EXPECT_EQ(s.line, 6);
  ASSERT_EQ(s.children.size(), 1u);
  EXPECT_EQ(s.children[0].tag, "onClick");
  EXPECT_EQ(s.children[0].Get("arg"), "2");
  EXPECT_EQ(s.children[0].line, 7);
  EXPECT_EQ(Recorder::journal, std::vector<std::string>{}) << "a hidden object does not wake";

  // Activation wakes the component, and its target is resolved only now: from Panel, ../Stretched
  // leads to Canvas/Stretched.
  panel->SetActive(true);
  EXPECT_EQ(Recorder::journal,
            std::vector<std::string>{"Canvas/Panel awake label=hello target found"});
}

TEST_F(SceneReaderTest, EveryComponentIsConfiguredAndEveryObjectExistsBeforeAnyWakes) {
  // Each object points at the other, so one of the references always leads to an object further
  // down the file. If objects woke as they were read, A would not find B/Deep.
  Write("Scenes/Order.scene", R"(<scene>
  <object name="A"><component class="Recorder" label="a" target="B/Deep"/></object>
  <object name="B"><object name="Deep"><component class="Recorder" label="deep" target="A"/></object></object>
</scene>)");
  ASSERT_TRUE(Load("Order"));
  EXPECT_EQ(Recorder::journal, (std::vector<std::string>{"A awake label=a target found",
                                                         "B/Deep awake label=deep target found"}));
}

TEST_F(SceneReaderTest, PrefabsWithOverridesAndNestedPrefabs) {
  // Three layers are built up here: this button, a panel that contains it under the name Ok, and a
  // scene that changes both through the panel.
  Write("Prefabs/Button.prefab", R"(<prefab>
  <object name="Button">
    <rect size="300 100"/>
    <component class="Recorder" label="button" extra="kept"><onClick op="Old"/></component>
    <object name="Label"><component class="Probe"/></object>
  </object>
</prefab>)");
  Write("Prefabs/Panel.prefab", R"(<prefab>
  <object name="Panel">
    <object name="Title"><component class="Recorder" label="title"/></object>
    <prefab path="Prefabs/Button" name="Ok">
      <override path="Label" tag="Caption"/>
    </prefab>
  </object>
</prefab>)");
  // An empty override path means the prefab's own top object. Inside an override, a component of a
  // class the object already has is merged into that one, and a class it lacks is added. Objects
  // and whole prefabs can be added the same way.
  Write("Scenes/WithPrefabs.scene", R"(<scene>
  <object name="Canvas">
    <prefab path="Prefabs/Panel" name="Options">
      <override path="" active="false"/>
      <override path="Title"><component class="Recorder" label="Settings"/><component class="Probe"/></override>
      <override path="Ok/Label" name="Text"/>
      <override path="Ok">
        <rect position="0 -400"/>
        <component class="Recorder" label="ok"><onClick op="New"/></component>
        <object name="Badge"/>
        <prefab path="Prefabs/Button" name="Inner"/>
      </override>
    </prefab>
    <prefab path="Prefabs/Button"/>
  </object>
</scene>)");
  ASSERT_TRUE(Load("WithPrefabs"));
  EXPECT_EQ(log.Errors(), std::vector<std::string>{});

  // Options was made inactive, so it and everything below it is looked up with inactive objects
  // included.
  GameObject* options = world.Find("Canvas/Options", true);
  ASSERT_NE(options, nullptr);
  EXPECT_FALSE(options->ActiveSelf());
  EXPECT_NE(world.Find("Canvas/Button"), nullptr) << "a second copy without overrides";
  // The Caption tag was given to the copy inside the panel; this copy comes straight from the
  // button prefab and keeps the default tag.
  EXPECT_EQ(world.Find("Canvas/Button/Label")->Tag(), "Untagged");

  // Component settings: replaced attribute, kept attribute, added component.
  EXPECT_EQ(SettingsOf("Canvas/Options/Title").Get("label"), "Settings");
  // Recorder was merged and Probe was added, which makes two components, not three.
  EXPECT_EQ(world.Find("Canvas/Options/Title", true)->AllComponents().size(), 2u);
  const Node& ok = SettingsOf("Canvas/Options/Ok");
  EXPECT_EQ(ok.Get("label"), "ok");
  // An attribute the override does not mention keeps its value from the prefab.
  EXPECT_EQ(ok.Get("extra"), "kept");
  ASSERT_EQ(ok.children.size(), 1u);
  EXPECT_EQ(ok.children[0].Get("op"), "New")
      << "child elements of an override replace the old ones";

  // Overrides reach into the nested prefab, after its own overrides ran.
  GameObject* text = world.Find("Canvas/Options/Ok/Text", true);
  // The scene addresses the object by its old name, Label, and renames it to Text. The tag set in
  // the panel prefab survives that.
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->Tag(), "Caption");

  const Transform& t = world.Find("Canvas/Options/Ok", true)->GetTransform();
  EXPECT_EQ(t.AnchoredPosition(), (Vec2{0, -400}));
  EXPECT_EQ(t.SizeDelta(), (Vec2{300, 100})) << "an override changes only what it gives";
  EXPECT_NE(world.Find("Canvas/Options/Ok/Badge", true), nullptr);
  // A prefab placed by an override arrives complete, with its own children.
  EXPECT_NE(world.Find("Canvas/Options/Ok/Inner/Label", true), nullptr);
}

TEST_F(SceneReaderTest, PrefabCycleIsReportedAndTheRestLoads) {
  Write("Prefabs/A.prefab",
        "<prefab>\n<object name=\"A\">\n<prefab path=\"Prefabs/B\"/>\n</object>\n</prefab>");
  Write("Prefabs/B.prefab",
        "<prefab>\n<object name=\"B\">\n\n<prefab path=\"Prefabs/A\"/>\n</object>\n</prefab>");
  Write("Scenes/Loop.scene",
        "<scene>\n<prefab path=\"Prefabs/A\"/>\n<object name=\"After\"/>\n</scene>");
  ASSERT_TRUE(Load("Loop"));
  EXPECT_EQ(log.Errors(),
            std::vector<std::string>{"Prefabs/B:4: prefab cycle: Scenes/Loop -> Prefabs/A -> "
                                     "Prefabs/B -> Prefabs/A; left out"});
  // A and B are each built once, and only the reference that would close the circle is dropped.
  EXPECT_NE(world.Find("A/B"), nullptr);
  EXPECT_NE(world.Find("After"), nullptr);
}

TEST_F(SceneReaderTest, ErrorsNameFileAndLineAndTheRestOfTheSceneLoads) {
  Write("Prefabs/Broken.prefab", "<prefab>\n<object name=\"X\">\n</prefab>");
  Write("Scenes/Faulty.scene", R"(<scene>
  <object name="Canvas">
    <component class="Buton"/>
    <rect position="1 two"/>
    <object name="Good"><component class="Recorder" label="good"/></object>
    <prefab path="Prefabs/Nope"/>
    <prefab path="Prefabs/Broken"/>
    <prefab path="Prefabs/Nope">
    </prefab>
    <object name="Flag" active="maybe"/>
    <object><transform scale="1 2 3 4"/></object>
    <widget/>
    <component/>
  </object>
  <override path="Canvas/Missing" active="false"/>
</scene>)");
  // Loading still succeeds: faults inside a scene cost the element or value concerned, not the
  // scene.
  ASSERT_TRUE(Load("Faulty"));
  EXPECT_EQ(log.Errors(),
            (std::vector<std::string>{
                "Scenes/Faulty:4: bad number in position=\"1 two\" (2 or 3 numbers expected)",
                "Scenes/Faulty:10: active=\"maybe\" should be true or false",
                "Scenes/Faulty:11: <object> without a name",
                "Scenes/Faulty:11: bad number in scale=\"1 2 3 4\" (2 or 3 numbers expected)",
                "Scenes/Faulty:12: unknown element <widget> in <object>",
                "Scenes/Faulty:13: <component> without a class",
                "Scenes/Faulty:6: missing prefab 'Prefabs/Nope'",
                "Prefabs/Broken:3: not well-formed XML (Start-end tags mismatch)",
                "Scenes/Faulty:8: missing prefab 'Prefabs/Nope'",
                "Scenes/Faulty:15: override path 'Canvas/Missing' matches no object",
                "Scenes/Faulty:3: unknown component class 'Buton'",
            }));
  // The broken prefab is reported twice: as an error at the place in its own file, and as this
  // warning at the line that uses it. Warnings do not appear in Errors.
  EXPECT_TRUE(
      log.Contains(LogLevel::Warning, "Scenes/Faulty:7: prefab 'Prefabs/Broken' has no objects"));
  EXPECT_EQ(Recorder::journal, std::vector<std::string>{"Canvas/Good awake label=good"});
  // With an unreadable flag the object stays and is found without asking for inactive ones. The
  // one without a name is called GameObject.
  EXPECT_NE(world.Find("Canvas/Flag"), nullptr);
  EXPECT_NE(world.Find("Canvas/GameObject"), nullptr);
}

TEST_F(SceneReaderTest, NumbersAndFlagsMayHaveBlanksAndASignButMustBeFinite) {
  // A comma may separate the numbers, and a leading plus sign is accepted. The words nan and inf
  // are what common number parsers would take as values, so they need a refusal of their own.
  Write("Scenes/Numbers.scene", R"(<scene>
  <object name="Signed" active=" false "><transform position=" +1, -2 " scale="+2 2"/></object>
  <object name="Far"><transform position="nan 0" rotation="inf"/></object>
</scene>)");
  ASSERT_TRUE(Load("Numbers"));
  EXPECT_EQ(log.Errors(),
            (std::vector<std::string>{
                "Scenes/Numbers:3: bad number in position=\"nan 0\" (2 or 3 numbers expected)",
                "Scenes/Numbers:3: bad number in rotation=\"inf\" (1 number expected)",
            }));
  GameObject* signed_ = world.Find("Signed", true);
  ASSERT_NE(signed_, nullptr);
  EXPECT_FALSE(signed_->ActiveSelf());
  EXPECT_EQ(signed_->GetTransform().LocalPosition(), (Vec3{1, -2, 0}));
  EXPECT_EQ(signed_->GetTransform().LocalScale(), (Vec3{2, 2, 1}));
  // One bad number discards the whole position, which stays at its default.
  EXPECT_EQ(world.Find("Far")->GetTransform().LocalPosition(), (Vec3{0, 0, 0}));
}

TEST_F(SceneReaderTest, SceneThatIsNotXmlIsOneErrorAndAnEmptyScene) {
  Write("Scenes/Garbage.scene", "<scene>\n<object name=\"A\"\n</scene>");
  ASSERT_TRUE(Load("Garbage"));
  ASSERT_EQ(log.Errors().size(), 1u);
  // Only the start is compared, because the parser's own wording follows it.
  EXPECT_TRUE(log.Errors()[0].starts_with("Scenes/Garbage:3: not well-formed XML"))
      << log.Errors()[0];
  EXPECT_TRUE(world.Roots().empty());
}

TEST(SceneCheck, ReportsProblemsWithoutAWorld) {
  std::map<std::string, std::string> files = {
      {"Prefabs/Self",
       "<prefab><object name=\"S\">\n<prefab path=\"Prefabs/Self\"/></object></prefab>"},
      {"Prefabs/Card",
       "<prefab><object name=\"Card\"><component class=\"Sparkle\"/></object></prefab>"},
  };
  // Stands in for the resources: it returns the text stored under a path, or nothing for an
  // unknown one, which is how a missing prefab is signalled.
  PrefabTextLoader loader = [&](const std::string& path) -> std::optional<std::string> {
    auto it = files.find(path);
    return it == files.end() ? std::nullopt : std::optional(it->second);
  };
  ComponentRegistry registry;
  registry.Register<Recorder>("Recorder");

  // The file being checked is itself the first link of the chain, so its reference to itself is a
  // cycle at once.
  SceneProblems self = CheckSceneFile("Prefabs/Self", files["Prefabs/Self"], SceneFileKind::Prefab,
                                      loader, &registry);
  ASSERT_EQ(self.size(), 1u);
  EXPECT_EQ(self[0].Text(), "Prefabs/Self:2: prefab cycle: Prefabs/Self -> Prefabs/Self; left out");

  std::string scene =
      "<prefab>\n<object name=\"A\" colour=\"red\">\n<component class=\"Recorder\"/>\n"
      "<prefab path=\"Prefabs/Card\"/>\n</object>\n</prefab>";
  SceneProblems problems =
      CheckSceneFile("Scenes/Wrong", scene, SceneFileKind::Scene, loader, &registry);
  // Unlike the log's Errors, this list holds warnings as well. The unknown class is placed in
  // Prefabs/Card, where it is written, not in the scene that uses the card.
  EXPECT_EQ(
      problems,
      (SceneProblems{
          {LogLevel::Error, "Scenes/Wrong", 1, "the root element should be <scene>, not <prefab>"},
          {LogLevel::Warning, "Scenes/Wrong", 2, "unknown attribute colour on <object>"},
          {LogLevel::Error, "Prefabs/Card", 1, "unknown component class 'Sparkle'"},
      }));
  // Without a registry the message about Sparkle drops out, which leaves two of the three
  // problems.
  EXPECT_EQ(CheckSceneFile("Scenes/Wrong", scene, SceneFileKind::Scene, loader, nullptr).size(), 2u)
      << "classes are checked only with a registry";
}

}  // namespace
}  // namespace engine
