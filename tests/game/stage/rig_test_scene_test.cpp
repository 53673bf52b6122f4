/*
 * Drives the rigs as the buttons of scene_Test do: an operation is called by name on a rig, with
 * the button as its argument. SetTestActor puts a rig into the shared ActorControl::tempTestActor,
 * and emotion and talk presses then act on that chosen rig, whichever rig receives them. Clothes
 * and hair act on the rig that was called. The first test checks by scene name where the actor
 * objects' own animator and event receiver are switched off.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Image.h"
#include "tests/game/stage/RigWorld.h"

namespace game {
namespace {

using testing::kJason;
using testing::kMe;
using testing::RigWorld;

// In the test scene the actor objects neither enter nor send events, so that only its buttons
// drive the rigs; elsewhere they do both.
TEST_F(RigWorld, OnlyTheTestSceneSwitchesOffTheActorObjectsAnimatorAndEventReceiver) {
  // scene_Testing begins with the same letters as scene_Test, so it shows that the whole name must
  // match.
  for (const char* scene : {"scene_Test", "scene_12", "scene_Testing"}) {
    SCOPED_TRACE(scene);
    LoadStage(scene, {kMe, kJason});
    const bool test = std::string(scene) == "scene_Test";
    for (const char* name : {"Me", "Jason"}) {
      EXPECT_EQ(Actor(name)->GetComponent<engine::Animator>()->Enabled(), !test) << name;
      EXPECT_EQ(Actor(name)->GetComponent("AnimationEventController")->Enabled(), !test) << name;
      EXPECT_TRUE(Anim(name).Enabled()) << name << ": the rig's own animator drives its face";
    }
  }
}

// The test scene's buttons call the rigs by name with the button pressed.
struct TestScene : RigWorld {
  // One frame passes before any press because a rig settles some things, such as isMan, only on
  // its first frame.
  TestScene() {
    LoadStage("scene_Test", {kMe, kJason});
    Frames(1);
  }
  // The name and colour matter: operations read the emotion, outfit or hair number from the
  // button's name, and TestTalk recolours its image. The button is placed under the object named
  // Canvas.
  engine::GameObject* Button(const std::string& name, engine::Color color = {1, 1, 1, 1}) {
    engine::GameObject* b = world.CreateObject(name, world.Find("Canvas"));
    b->AddComponent<engine::Image>()->SetColor(color);
    return b;
  }
  void Press(const std::string& rig, const std::string& operation,
             engine::GameObject* button = nullptr) {
    // Without a button the argument stays empty, as SetTestActor needs none. CallOperation
    // returning false fails the test, so a misspelt operation cannot pass unnoticed.
    engine::Arg arg;
    if (button) arg = button->GetRef();
    ASSERT_TRUE(Rig(rig).CallOperation(operation, arg)) << operation;
  }
  engine::Transform& ActorPlace(const std::string& name) { return Actor(name)->GetTransform(); }
};

TEST_F(TestScene, ChoosingARigMovesItsActorToItsEdgeAndPutsThePreviousOneBack) {
  // An offset to start from makes the reset to {0, 0} visible.
  ActorPlace("Me").SetAnchoredPosition({40, 50});
  Press("Me", "SetTestActor");
  EXPECT_EQ(ActorControl::tempTestActor().Get(), &Rig("Me"));
  EXPECT_EQ(ActorPlace("Me").Pivot(), (engine::Vec2{0, 0}));
  EXPECT_EQ(ActorPlace("Me").AnchoredPosition(), (engine::Vec2{0, 0}));

  Press("Jason", "SetTestActor");
  EXPECT_EQ(ActorControl::tempTestActor().Get(), &Rig("Jason"));
  // The two rigs mirror each other. Me has pivot x 0 when chosen and 1 when put back; Jason has 1
  // when chosen and 0 when put back.
  EXPECT_EQ(ActorPlace("Jason").Pivot(), (engine::Vec2{1, 0}));
  EXPECT_EQ(ActorPlace("Me").Pivot(), (engine::Vec2{1, 0})) << "the player's figure put back";

  Press("Me", "SetTestActor");
  EXPECT_EQ(ActorPlace("Jason").Pivot(), (engine::Vec2{0, 0}));
  EXPECT_EQ(ActorPlace("Me").Pivot(), (engine::Vec2{0, 0}));
  Press("Me", "SetTestActor");
  EXPECT_EQ(ActorPlace("Me").Pivot(), (engine::Vec2{0, 0}))
      << "choosing it again does not put it back";
}

// This needs tempTestActor to hold no rig when the test begins, or the first presses would act on
// it.
TEST_F(TestScene, EmotionAndTalkButtonsDoNothingUntilARigIsChosen) {
  engine::GameObject* talk = Button("Talk", {0, 1, 0, 1});
  Press("Jason", "SetTestEmo", Button("Anger"));
  Press("Jason", "TestTalk", talk);
  // The talk switch flips even with no rig chosen; only the fade is missing, and singleLayer keeps
  // its starting value.
  EXPECT_TRUE(Rig("Jason").isTalk);
  EXPECT_EQ(Rig("Jason").emoToChange, ActorEmotion::Neutral);
  EXPECT_FALSE(Rig("Jason").IsRoutineRunning(ActorControl::kFadeIn));
  EXPECT_EQ(Rig("Jason").singleLayer, "none");

  Press("Jason", "SetTestActor");  // the chosen rig takes up the switch at once
  EXPECT_TRUE(Rig("Jason").IsRoutineRunning(ActorControl::kFadeIn));
  Press("Me", "SetTestEmo", Button("Anger"));
  EXPECT_EQ(Rig("Jason").emoToChange, ActorEmotion::Anger)
      << "any rig's button acts on the chosen rig";
  EXPECT_TRUE(Rig("Jason").IsRoutineRunning(ActorControl::kEmotionBlend));
  EXPECT_EQ(Rig("Me").emoToChange, ActorEmotion::Neutral);
}

TEST_F(TestScene, TheTalkButtonSwitchesTalkingAndShowsTheSwitchInItsColour) {
  Press("Me", "SetTestActor");
  engine::GameObject* talk = Button("Talk", {0, 1, 0, 1});
  engine::Image* image = talk->GetComponent<engine::Image>();
  // The press goes to Jason, so the switch is read from him, while the fade starts on Me, the
  // chosen rig. The button turns from green to red when talking is on and back to green when it is
  // off.
  Press("Jason", "TestTalk", talk);
  EXPECT_TRUE(Rig("Jason").isTalk);
  EXPECT_EQ(image->GetColor(), (engine::Color{1, 0, 0, 1}));
  EXPECT_TRUE(Rig("Me").IsRoutineRunning(ActorControl::kFadeIn)) << "the chosen rig talks";
  Frames(40);
  EXPECT_NEAR(Weight("Me", "Talk"), 1, 1e-4);

  Press("Jason", "TestTalk", talk);
  EXPECT_FALSE(Rig("Jason").isTalk);
  EXPECT_EQ(image->GetColor(), (engine::Color{0, 1, 0, 1}));
  EXPECT_TRUE(Rig("Me").IsRoutineRunning(ActorControl::kFadeOut));
}

TEST_F(TestScene, ClothesAndHairButtonsDressTheirOwnRigByTheButtonsName) {
  const std::string& folder = ActorControl::rigMeshFolder;
  // Jason is chosen on purpose: the presses on Me must still dress Me.
  Press("Jason", "SetTestActor");
  Press("Me", "SetTestClothes", Button("5"));
  EXPECT_EQ(Mesh("Me", "Sprites/Body")->SpriteMesh(), folder + "BodySummer");
  EXPECT_TRUE(RigObject("Me")->Find("Sprites/Top")->ActiveSelf());
  Press("Me", "SetTestClothes", Button("10"));
  EXPECT_EQ(Mesh("Me", "Sprites/Body")->SpriteMesh(), folder + "BodyWedding");
  // Numbers outside the range (0 and 11, where 10 still works) and a name that is no number leave
  // the last outfit on, and the check at the end shows that they log no error either.
  for (const char* name : {"11", "0", "Goth"}) {
    Press("Me", "SetTestClothes", Button(name));
    EXPECT_EQ(Mesh("Me", "Sprites/Body")->SpriteMesh(), folder + "BodyWedding") << name;
  }

  // The button's 3 becomes the two-digit 03 in the mesh name.
  Press("Me", "SetTestHair", Button("3"));
  EXPECT_EQ(Mesh("Me", "Sprites/Face/HairBangs")->SpriteMesh(), folder + "HairBangs03");
  EXPECT_TRUE(log.Errors().empty());
}

}  // namespace
}  // namespace game
