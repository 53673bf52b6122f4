/*
 * Plays animator controllers on real widgets and reads back the colour, picture and alpha their
 * curves leave there. The fixture gives the world two resource folders, one with cooked
 * controllers and one with freshly written pictures, so that names inside a controller resolve.
 * Two tests write their controller inline and two load one by path; the latter set a bool, step
 * frames until the state name changes and check the widget in that same frame.
 */
#include <gtest/gtest.h>

#include "engine/media/Texture.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneFileReader.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputGroup.h"
#include "engine/ui/Text.h"
#include "tests/engine/anim/AnimTestWorld.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

using anim_testing::AnimTest;
using anim_testing::EventJournal;
using Lines = std::vector<std::string>;

// Stands in for the scene controller's event receiver beside the cover.
struct SceneChanger : Component {
  int calls = 0;
  void GoToNextScene() { ++calls; }
};

// Pictures and the cooked controllers in resource folders of the test.
struct AnimatorWidgetTest : AnimTest {
  testing_support::TempFolder pictures;

  // Saves a 2x2 picture under each name the sprite curves use, so that LoadPicture finds real
  // files. SceneChanger is registered with its operation because the cover's controller reaches
  // GoToNextScene by name.
  AnimatorWidgetTest() {
    for (const char* name : {"Texture/Sad", "Texture/Glad"}) {
      Texture texture(2, 2, TextureFormat::RGBA);
      EXPECT_TRUE(texture.SavePng(pictures.Write(std::string(name) + ".png", "")));
    }
    auto resources = std::make_shared<Resources>();
    resources->AddFolder(AMOURETTE_RESOURCES_DIR);
    resources->AddFolder(pictures.Path());
    world.SetResources(resources);
    world.Registry().Register<SceneChanger>("SceneChanger", [](ClassBuilder<SceneChanger>& c) {
      c.Op("GoToNextScene", &SceneChanger::GoToNextScene);
    });
  }

  // Builds the objects of a scene file's text.
  GameObject* Build(const std::string& text) {
    SceneProblems problems;
    SceneFile file = ReadSceneFile("Scenes/Test", text, SceneFileKind::Scene, problems);
    std::vector<GameObject*> tops = BuildObjects(world, file.items, nullptr, problems);
    for (const SceneProblem& p : problems) ADD_FAILURE() << p.Text();
    return tops.empty() ? nullptr : tops.front();
  }

  // Gives up after 60 frames and returns the old name, so a stuck animator shows up as a failed
  // comparison and not as an endless loop.
  std::string RunUntilStateChanges(Animator* a) {
    std::string from = a->CurrentStateName();
    for (int i = 0; i < 60 && a->CurrentStateName() == from; ++i) Frames(1);
    return a->CurrentStateName();
  }
};

// Both layers write the label's colour, the upper one at weight 0.5: green goes halfway from 0 to
// 1, which is 0.5, while blue is 1 in both layers and stays 1. The glow's Image.alpha curve
// touches the alpha alone, so the face stays red.
TEST_F(AnimatorWidgetTest, CurvesDriveImageTextAndGroupPropertiesAndBlendColours) {
  Animator* a = Animated(R"(<animator>
  <layer name="Base"><state name="Pose" clip="Pose"/></layer>
  <layer name="Glow" weight="0.5"><state name="Pose" clip="Glow"/></layer>
  <clip name="Pose" length="2">
    <curve path="Face" property="Image.color"><key time="0" value="1 0 0 1"/></curve>
    <curve path="Face" property="Image.sprite">
      <key time="0" value="Texture/Sad"/>
      <key time="1" value="Texture/Glad"/>
      <key time="1.5" value=""/>
    </curve>
    <curve path="Label" property="Text.color"><key time="0" value="0 0 1"/></curve>
    <curve property="InputGroup.alpha"><key time="0" value="0"/><key time="2" value="1"/></curve>
  </clip>
  <clip name="Glow">
    <curve path="Face" property="Image.alpha"><key time="0" value="0"/></curve>
    <curve path="Label" property="Text.color"><key time="0" value="0 1 1 1"/></curve>
  </clip>
</animator>)");
  auto* group = a->GetGameObject().AddComponent<InputGroup>();
  // The names match the curves' path attributes. These children are added after the animator but
  // before the first frame, so the test relies on paths being looked up after the controller is
  // set.
  auto* face = world.CreateObject("Face", &a->GetGameObject())->AddComponent<Image>();
  auto* label = world.CreateObject("Label", &a->GetGameObject())->AddComponent<Text>();

  Frames(1, 0.5);
  EXPECT_EQ(face->GetColor(), (Color{1, 0, 0, 0.5f})) << "the glow layer halves the alpha";
  EXPECT_EQ(label->GetColor(), (Color{0, 0.5f, 1, 1}));
  // Half a second into a curve that rises from 0 to 1 in two seconds: 0.5 / 2 = 0.25.
  EXPECT_FLOAT_EQ(group->Alpha(), 0.25f);
  ASSERT_TRUE(face->GetSprite());
  EXPECT_EQ(face->GetSprite(), world.GetResources()->LoadPicture("Texture/Sad"));
  // The clip is now at 0.5 + 0.75 = 1.25 s, past the key at 1 s; the next step takes it to 1.75 s,
  // past the empty key at 1.5 s.
  Frames(1, 0.75);
  EXPECT_EQ(face->GetSprite(), world.GetResources()->LoadPicture("Texture/Glad"));
  Frames(1, 0.5);
  EXPECT_FALSE(face->GetSprite()) << "an empty key takes the picture away";
  EXPECT_TRUE(log.Texts(LogLevel::Warning).empty());
}

TEST_F(AnimatorWidgetTest, MissingWidgetIsAWarning) {
  Animated(R"(<animator>
  <layer name="Base"><state name="Pose" clip="Pose"/></layer>
  <clip name="Pose"><curve property="Image.color"><key time="0" value="1 1 1"/></curve></clip>
</animator>)");
  // The curve has no path, so it aims at the animated object itself, which carries no Image.
  // Comparing the whole list also shows that the warning comes once.
  Frames(1);
  EXPECT_EQ(log.Texts(LogLevel::Warning),
            Lines{"Animator on Obj: no Image on \"\" for Image.color"});
}

TEST_F(AnimatorWidgetTest, FadingPanelFromASceneFileTakesInputOnlyWhileOpen) {
  GameObject* canvas = Build(R"(<scene>
  <object name="Canvas">
    <object name="Options">
      <component class="InputGroup"/>
      <component class="EventJournal"/>
      <component class="Animator" controller="Animators/PanelFade">
        <cue name="OpenEnd" call="Word" string="opened"/>
        <cue name="CloseEnd" call="Word" string="closed"/>
      </component>
    </object>
  </object>
</scene>)");
  ASSERT_TRUE(canvas);
  GameObject* panel = canvas->Find("Options");
  // The journal was built from the scene text, so its target list has to be attached by hand
  // before a cue can fire.
  panel->GetComponent<EventJournal>()->lines = &events;
  auto* a = panel->GetComponent<Animator>();
  auto* group = panel->GetComponent<InputGroup>();
  Frames(1);
  EXPECT_EQ(group->Alpha(), 0);
  EXPECT_FALSE(group->Interactable());
  EXPECT_FALSE(group->BlocksTouches());

  a->SetBool("IsOpen", true);
  EXPECT_EQ(RunUntilStateChanges(a), "Opening");
  Frames(9);
  EXPECT_GT(group->Alpha(), 0.2f);
  EXPECT_LT(group->Alpha(), 0.8f);
  EXPECT_FALSE(group->Interactable()) << "not while it opens";
  EXPECT_EQ(RunUntilStateChanges(a), "Open");
  EXPECT_EQ(group->Alpha(), 1);
  EXPECT_TRUE(group->Interactable());
  EXPECT_TRUE(group->BlocksTouches());

  a->SetBool("IsOpen", false);
  EXPECT_EQ(RunUntilStateChanges(a), "Closing");
  EXPECT_FALSE(group->Interactable());
  EXPECT_EQ(RunUntilStateChanges(a), "Closed");
  EXPECT_EQ(group->Alpha(), 0);
  ASSERT_EQ(events.size(), 2u);
  // Lines begin with a frame number. The frame of the first cue was not kept, so the number is cut
  // off at the first blank; the second cue belongs to the current frame and can be compared whole.
  EXPECT_EQ(events[0].substr(events[0].find(' ')), " Word opened");
  EXPECT_EQ(events[1], std::to_string(world.FrameCount()) + " Word closed");
  EXPECT_TRUE(log.Errors().empty());
}

TEST_F(AnimatorWidgetTest, CoverOpensOnTheSceneAndItsClosingAsksForTheNextScene) {
  GameObject* cover = world.CreateObject("TransitionCover");
  auto* image = cover->AddComponent<Image>();
  image->SetColor({0, 0, 0, 1});
  auto* group = cover->AddComponent<InputGroup>();
  auto* changer = cover->AddComponent<SceneChanger>();
  auto* a = cover->AddComponent<Animator>();
  a->SetControllerPath("Animators/TransitionCover");
  Frames(1);
  EXPECT_EQ(a->CurrentStateName(), "Closed");
  EXPECT_EQ(image->GetColor(), (Color{0, 0, 0, 1}));
  EXPECT_TRUE(group->BlocksTouches());

  a->SetBool("IsOpen", true);  // the scene fades in
  EXPECT_EQ(RunUntilStateChanges(a), "Opening");
  EXPECT_TRUE(group->BlocksTouches()) << "no taps before the scene shows";
  EXPECT_EQ(RunUntilStateChanges(a), "Open");
  EXPECT_EQ(image->GetColor().a, 0);
  EXPECT_FALSE(group->BlocksTouches());
  EXPECT_EQ(changer->calls, 0);

  a->SetBool("IsOpen", false);
  EXPECT_EQ(RunUntilStateChanges(a), "Closing");
  // Touches are blocked again from the first frame of closing, yet the call for the next scene
  // waits until the cover is fully opaque.
  EXPECT_TRUE(group->BlocksTouches());
  EXPECT_EQ(changer->calls, 0);
  EXPECT_EQ(RunUntilStateChanges(a), "Closed");
  EXPECT_EQ(image->GetColor(), (Color{0, 0, 0, 1}));
  EXPECT_EQ(changer->calls, 1) << "when the cover has closed";
  Frames(30);
  EXPECT_EQ(changer->calls, 1);
  EXPECT_TRUE(log.Errors().empty());
}

}  // namespace
}  // namespace engine
