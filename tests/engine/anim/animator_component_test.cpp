/*
 * Covers the Animator as a component of a scene: loading its controller from resources, applying
 * settings from scene nodes, sharing parsed controllers, cloning, and finding target objects by
 * path. AnimatorAssetTest writes a controller file into its own folder and hands the world a
 * Resources object for it; FromScene then configures a component the way a scene would. Two tests
 * use the plain AnimTest fixture because they need no files. Exact log texts are compared, so
 * changing the wording or the order of messages breaks these tests.
 */
#include <gtest/gtest.h>

#include "engine/anim/ControllerLibrary.h"
#include "engine/storage/Resources.h"
#include "tests/engine/anim/AnimTestWorld.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

using anim_testing::AnimTest;
using anim_testing::EventJournal;
using Lines = std::vector<std::string>;

// "Still" has no clip, so the hand moves only after "Wave" is set. The event carries a cue name
// and no call, so it does nothing until a scene binds "Half" to an operation.
constexpr const char* wavingXml = R"(<animator>
  <bool name="Wave"/>
  <layer name="Base">
    <state name="Still"/>
    <state name="Waving" clip="Wave"/>
    <transition from="Still" to="Waving" when="Wave"/>
  </layer>
  <clip name="Wave" length="1">
    <curve path="Hand" property="rotation"><key time="0" value="0"/><key time="1" value="90"/></curve>
    <event time="0.5" cue="Half"/>
  </clip>
</animator>)";

// Controllers in a resource folder of the test's own.
struct AnimatorAssetTest : AnimTest {
  testing_support::TempFolder folder;

  AnimatorAssetTest() {
    folder.Write("Animators/Waving.xml", wavingXml);
    auto resources = std::make_shared<Resources>();
    resources->AddFolder(folder.Path());
    // The world needs its resources before FromScene runs, because the settings name the
    // controller by its path inside them.
    world.SetResources(resources);
  }

  // An object as a scene file would make it: settings first, then awake.
  Animator* FromScene(const Node& settings, const std::string& name = "Actor") {
    // The batch holds back waking until EndBatch, so the settings, the journal and the "Hand"
    // child are all in place by then.
    world.BeginBatch();
    GameObject* o = world.CreateObject(name);
    o->AddComponent<EventJournal>()->lines = &events;
    world.CreateObject("Hand", o);
    Component* c = o->AddComponent("Animator");
    c->Configure(settings);
    world.EndBatch();
    return static_cast<Animator*>(c);
  }

  static Node Settings(const std::string& controller) {
    Node n;
    n.tag = "component";
    // Source and line are what error messages start with, as in "Scenes/Test:5:".
    n.source = "Scenes/Test";
    n.line = 4;
    n.Set("class", "Animator");
    n.Set("controller", controller);
    return n;
  }
  static Node Child(const std::string& tag,
                    std::vector<std::pair<std::string, std::string>> attributes, int line = 5) {
    Node n;
    n.tag = tag;
    n.attributes = std::move(attributes);
    n.source = "Scenes/Test";
    n.line = line;
    return n;
  }
};

TEST_F(AnimatorAssetTest, SceneSettingsNameTheControllerStartValuesAndCueCalls) {
  Node settings = Settings("Animators/Waving");
  // Numbers may have spaces around them and a plus sign: " +2" must arrive as 2, and " 0.5 " below
  // as a weight of 0.5.
  settings.children.push_back(Child("cue", {{"name", "Half"}, {"call", "Num"}, {"int", " +2"}}));
  settings.children.push_back(Child("bool", {{"name", "Wave"}, {"value", "true"}}));
  settings.children.push_back(Child("layer", {{"name", "Base"}, {"weight", " 0.5 "}}));
  Animator* a = FromScene(settings);
  ASSERT_TRUE(a->Controller());
  EXPECT_TRUE(a->GetBool("Wave"));
  EXPECT_EQ(a->GetLayerWeight(0), 0.5f);
  // The start value of "Wave" is already true, so this one frame takes the transition and plays
  // 0.5 s of the clip, exactly up to the cue.
  Frames(1, 0.5);
  EXPECT_EQ(a->CurrentStateName(), "Waving");
  EXPECT_EQ(events, Lines{"1 Num 2"});
  // Half way through the clip the curve gives 45, and the layer weight of 0.5 moves the hand only
  // half way there from its own 0, which makes 22.5.
  EXPECT_FLOAT_EQ(a->GetGameObject().Find("Hand")->GetTransform().LocalRotation(), 22.5f);
  EXPECT_TRUE(log.Errors().empty());
}

TEST_F(AnimatorAssetTest, SceneFileCanStartTheAnimatorSwitchedOff) {
  Node settings = Settings("Animators/Waving");
  settings.Set("enabled", "false");
  settings.children.push_back(Child("bool", {{"name", "Wave"}, {"value", "true"}}));
  Animator* a = FromScene(settings);
  // While switched off, the Animator takes no transition, but it keeps the start value of "Wave",
  // so the first frame after enabling moves on at once.
  Frames(2);
  EXPECT_FALSE(a->Enabled());
  EXPECT_EQ(a->CurrentStateName(), "Still");
  a->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(a->CurrentStateName(), "Waving");
}

TEST_F(AnimatorAssetTest, BadSceneSettingsAreErrorsWithTheirPlace) {
  Node settings = Settings("Animators/Waving");
  // Each bad setting has its own line number, so every message can be matched to the node that
  // caused it.
  settings.children.push_back(Child("cue", {{"name", "Half"}}, 5));
  settings.children.push_back(Child("layer", {{"name", "Nope"}}, 6));
  settings.children.push_back(Child("speed", {}, 7));
  // Name and call are present here, so the refusal is for the argument alone: "nan" does not count
  // as a well-formed float.
  settings.children.push_back(Child("cue", {{"name", "Half"}, {"call", "F"}, {"float", "nan"}}, 8));
  settings.children.push_back(Child("bool", {{"name", "Wave"}, {"value", "yes"}}, 9));
  settings.children.push_back(Child("layer", {{"name", "Base"}, {"weight", "inf"}}, 10));
  Animator* a = FromScene(settings);
  EXPECT_EQ(
      log.Errors(),
      (Lines{
          "Scenes/Test:5: Animator cue needs a name, a call and at most one well-formed argument",
          "Scenes/Test:7: Animator has no setting <speed>",
          "Scenes/Test:8: Animator cue needs a name, a call and at most one well-formed argument",
          "Scenes/Test:9: Animator on Actor: bool value must be true or false, not \"yes\"",
          "Scenes/Test:6: Animator on Actor: no layer \"Nope\"",
          "Scenes/Test:10: Animator on Actor: layer weight must be a number, not \"inf\""}));
  EXPECT_FALSE(a->GetBool("Wave"));
  EXPECT_EQ(a->GetLayerWeight(0), 1) << "a refused weight leaves the layer's own";
}

TEST_F(AnimatorAssetTest, AnimatorsOfOneFileShareOneParsedController) {
  Animator* first = FromScene(Settings("Animators/Waving"), "First");
  // Counted after the first load, so the test needs no fixed number of parses, only that the
  // second Animator adds none.
  int parses = ControllerLibrary::Of(*world.GetResources()).ParseCount();
  Animator* second = FromScene(Settings("Animators/Waving"), "Second");
  EXPECT_EQ(first->Controller(), second->Controller());
  EXPECT_EQ(ControllerLibrary::Of(*world.GetResources()).ParseCount(), parses);

  // Each keeps its own parameters and playback.
  first->SetBool("Wave", true);
  Frames(1, 0.5);
  EXPECT_EQ(first->CurrentStateName(), "Waving");
  EXPECT_EQ(second->CurrentStateName(), "Still");

  // A rewritten file is read again.
  folder.Write("Animators/Waving.xml", std::string(wavingXml) + "\n<!-- changed -->\n");
  // The added XML comment changes the file but not its meaning, so a new parse must come from
  // noticing the file changed. The first Animator goes on with the controller it already holds.
  Animator* third = FromScene(Settings("Animators/Waving"), "Third");
  EXPECT_NE(third->Controller(), first->Controller());
  EXPECT_EQ(ControllerLibrary::Of(*world.GetResources()).ParseCount(), parses + 1);
}

TEST_F(AnimatorAssetTest, MissingAndBrokenControllersAreErrors) {
  folder.Write("Animators/Broken.xml",
               "<animator>\n  <bool name=\"A\"/>\n  <bool name=\"A\"/>\n</animator>\n");
  Animator* missing = FromScene(Settings("Animators/Nope"), "Missing");
  Animator* broken = FromScene(Settings("Animators/Broken"), "Broken");
  // A missing file leaves no controller, and stepping such an Animator must still work, with an
  // empty state name. A file with a repeated parameter still gives a controller.
  EXPECT_FALSE(missing->Controller());
  EXPECT_TRUE(broken->Controller()) << "what could be read is used";
  Frames(1);
  EXPECT_EQ(missing->CurrentStateName(), "");
  EXPECT_EQ(log.Errors(), (Lines{"Animator controller Animators/Nope not found",
                                 "Animators/Broken:3: parameter \"A\" is declared twice"}));
}

TEST_F(AnimTest, CloneDrivesItsOwnObjectsFromWhereTheOriginalWas) {
  Animator* a = Animated(wavingXml, "Actor");
  GameObject* hand = world.CreateObject("Hand", &a->GetGameObject());
  a->SetBool("Wave", true);
  // Leaves the original half way through the clip, with its hand at 45, so the clone has a
  // playback position to take over.
  Frames(1, 0.5);
  GameObject* clone = world.Instantiate(a->GetGameObject());
  auto* copy = clone->GetComponent<Animator>();
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->CurrentStateName(), "Waving");
  EXPECT_TRUE(copy->GetBool("Wave"));

  // With the original stopped, its hand can move only if the clone drives the wrong object. The
  // clone goes on from 0.5 to 0.75, which gives 67.5.
  a->SetEnabled(false);
  Frames(1, 0.25);
  EXPECT_FLOAT_EQ(clone->Find("Hand")->GetTransform().LocalRotation(), 67.5f);
  EXPECT_FLOAT_EQ(hand->GetTransform().LocalRotation(), 45) << "the original's hand stays";
}

TEST_F(AnimTest, MissingTargetsAreWarningsAndTheRestStillPlays) {
  Animator* a = Animated(R"(<animator>
  <layer name="Base"><state name="S" clip="C"/></layer>
  <clip name="C">
    <curve path="Gone" property="scale"><key time="0" value="2 2 2"/></curve>
    <curve property="rotation"><key time="0" value="30"/></curve>
  </clip>
</animator>)");
  // Two frames but a single warning: the missing target is not reported again on each frame.
  Frames(2);
  EXPECT_EQ(a->GetTransform().LocalRotation(), 30);
  EXPECT_EQ(log.Texts(LogLevel::Warning), Lines{"Animator on Obj: no object \"Gone\" for scale"});

  // Found once it exists and the Animator looks again.
  GameObject* gone = world.CreateObject("Gone", &a->GetGameObject());
  // Adding the object is followed by an explicit Rebind, called by its operation name, to make the
  // Animator look up its targets again.
  ASSERT_TRUE(a->CallOperation("Rebind"));
  Frames(1);
  EXPECT_EQ(gone->GetTransform().LocalScale(), (Vec3{2, 2, 2}));
}

}  // namespace
}  // namespace engine
