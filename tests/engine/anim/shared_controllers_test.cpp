/*
 * Checks the controllers that ship with the game, first by parsing their source files and then by
 * playing cooked ones through an Animator. The play tests load a controller by path, set a bool or
 * trigger, step frames and compare the state name with scale, position or recorded cues. Cues
 * arrive through an EventJournal that writes to the fixture's list, each line led by its frame
 * number. The last group repeats a panel's opening at several frame steps.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/storage/Resources.h"
#include "tests/engine/anim/AnimTestWorld.h"

namespace engine {
namespace {

using anim_testing::AnimTest;
using Lines = std::vector<std::string>;

TEST(SharedControllersTest, EveryShippedControllerReadsWithoutProblems) {
  // Counts the files read, because a loop over an empty folder would pass without checking
  // anything.
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(
           std::filesystem::path(AMOURETTE_SOURCE_DIR) / "assets/animators")) {
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    ControllerParse parsed = ParseAnimatorController(text.str(), entry.path().filename().string());
    EXPECT_TRUE(parsed.errors.empty()) << parsed.errors.front();
    EXPECT_TRUE(parsed.controller) << entry.path();
    ++count;
  }
  EXPECT_GE(count, 4);
}

// The cooked resources, as the game reads them.
struct SharedControllerTest : AnimTest {
  SharedControllerTest() {
    auto resources = std::make_shared<Resources>();
    resources->AddFolder(AMOURETTE_RESOURCES_DIR);
    world.SetResources(resources);
  }

  // A missing controller is noted as a failure but the animator is still returned, so a test that
  // makes no sense without one asserts on Controller() again.
  Animator* Load(const std::string& path, GameObject* object) {
    auto* a = object->AddComponent<Animator>();
    a->SetControllerPath(path);
    EXPECT_TRUE(a->Controller()) << path;
    return a;
  }

  // Runs frames until the first layer's state changes (at most a second); returns its name.
  std::string NextState(Animator* a) {
    std::string from = a->CurrentStateName();
    for (int i = 0; i < 60 && a->CurrentStateName() == from; ++i) Frames(1);
    return a->CurrentStateName();
  }
};

TEST_F(SharedControllerTest, PanelOpensRestsOpenAndClosesWithItsCues) {
  GameObject* panel = world.CreateObject("Panel");
  panel->AddComponent<anim_testing::EventJournal>()->lines = &events;
  Animator* a = Load("Animators/PanelScale", panel);
  ASSERT_TRUE(a->Controller());
  for (const char* cue : {"OpenStart", "OpenEnd", "CloseStart", "CloseEnd"})
    a->BindCue(cue, "Word", std::string(cue));
  const Transform& t = panel->GetTransform();

  Frames(2);
  EXPECT_EQ(a->CurrentStateName(), "Closed");
  EXPECT_EQ(t.LocalScale(), (Vec3{0, 0, 1}));

  a->SetBool("IsOpen", true);
  EXPECT_EQ(NextState(a), "Opening");
  // Taken in the frame that enters Opening, both to place the first cue and as the start of the 15
  // measured frames.
  long opened = world.FrameCount();
  EXPECT_EQ(events, Lines{std::to_string(opened) + " Word OpenStart"});
  EXPECT_EQ(NextState(a), "Open");
  EXPECT_NEAR(world.FrameCount() - opened, 15, 1) << "a quarter of a second";
  EXPECT_EQ(events.back(), std::to_string(world.FrameCount()) + " Word OpenEnd");
  EXPECT_EQ(t.LocalScale(), (Vec3{1, 1, 1}));
  Frames(30);
  EXPECT_EQ(a->CurrentStateName(), "Open") << "rests open while IsOpen holds";

  a->SetBool("IsOpen", false);
  EXPECT_EQ(NextState(a), "Closing");
  EXPECT_EQ(NextState(a), "Closed");
  EXPECT_EQ(t.LocalScale(), (Vec3{0, 0, 1}));
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[2].substr(events[2].find(' ')), " Word CloseStart");
  EXPECT_EQ(events[3], std::to_string(world.FrameCount()) + " Word CloseEnd");
  EXPECT_TRUE(log.Errors().empty());
}

// Five frames are about a third of the opening, and clearing the bool does not cut it short. When
// it ends, Open is entered and left within one frame, so NextState, which compares names between
// frames, sees Closing follow Opening.
TEST_F(SharedControllerTest, PanelClosedDuringItsOpeningFinishesOpeningFirst) {
  Animator* a = Load("Animators/PanelScale", world.CreateObject("Panel"));
  a->SetBool("IsOpen", true);
  Frames(5);
  a->SetBool("IsOpen", false);
  EXPECT_EQ(a->CurrentStateName(), "Opening");
  EXPECT_EQ(NextState(a), "Closing") << "through Open in the frame the opening ends";
  EXPECT_GT(a->GetTransform().LocalScale().x, 0.9f) << "closing starts at full size";
}

// Taking the transition uses the trigger up, so it cannot open the panel again during the thirty
// frames at rest.
TEST_F(SharedControllerTest, OpenTriggerPlaysTheOpeningOnce) {
  Animator* a = Load("Animators/PanelScale", world.CreateObject("Panel"));
  a->SetTrigger("IsOpenTrigger");
  EXPECT_EQ(NextState(a), "Opening");
  EXPECT_FALSE(a->IsTriggerSet("IsOpenTrigger"));
  EXPECT_EQ(NextState(a), "Closing") << "IsOpen is false: no rest in Open";
  EXPECT_EQ(NextState(a), "Closed");
  Frames(30);
  EXPECT_EQ(a->CurrentStateName(), "Closed");
}

TEST_F(SharedControllerTest, BackgroundGlidesToTheSpeakersSide) {
  GameObject* background = world.CreateObject("Background");
  background->GetTransform().SetAnchoredPosition({0, 25});
  Animator* a = Load("Animators/StageBackground", background);
  const Transform& t = background->GetTransform();
  Frames(1);
  EXPECT_EQ(a->CurrentStateName(), "Center");

  a->SetTrigger("goLeftCenter");
  Frames(1, 0.3);
  EXPECT_EQ(a->CurrentStateName(), "CenterToLeft") << "reported from the start of the glide";
  EXPECT_NEAR(t.AnchoredPosition().x, 150, 0.01);
  Frames(1, 0.3);
  EXPECT_NEAR(t.AnchoredPosition().x, 300, 0.01);
  EXPECT_EQ(t.AnchoredPosition().y, 25) << "only x moves";

  // The new glide starts from the 300 reached after 0.3 + 0.3 s and covers the whole way to -300
  // in a single 0.6 s frame.
  a->SetTrigger("goRightCenter");
  Frames(1, 0.6);
  EXPECT_EQ(a->CurrentStateName(), "CenterToRight");
  EXPECT_NEAR(t.AnchoredPosition().x, -300, 0.01);
  a->SetTrigger("goCenter");
  Frames(1, 0.6);
  EXPECT_EQ(a->CurrentStateName(), "Center");
  EXPECT_NEAR(t.AnchoredPosition().x, 0, 0.01);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Frame steps of a desktop's real clock: the cue at the end of the opening must come exactly
// once whatever the step, or a text box would never start typing.
class PanelCueAtAnyFrameStep : public SharedControllerTest,
                               public ::testing::WithParamInterface<double> {};

TEST_P(PanelCueAtAnyFrameStep, OpenEndComesOnce) {
  const double dt = GetParam();
  GameObject* panel = world.CreateObject("Panel");
  panel->AddComponent<anim_testing::EventJournal>()->lines = &events;
  Animator* a = Load("Animators/PanelScale", panel);
  ASSERT_TRUE(a->Controller());
  a->BindCue("OpenEnd", "Word", std::string("OpenEnd"));
  Frames(2, dt);
  a->SetBool("IsOpen", true);
  // The division is cut to whole frames: a step of 0.0137 gives 72 frames or 0.986 s, still well
  // past an opening of about a quarter of a second.
  Frames(static_cast<int>(1.0 / dt), dt);  // a whole second: the opening is over long before
  EXPECT_EQ(a->CurrentStateName(), "Open");
  int ends = 0;
  // The comparison adds 0 or 1. Matching the end of the line leaves the frame number out of it.
  for (const std::string& line : events) ends += line.ends_with(" Word OpenEnd");
  EXPECT_EQ(ends, 1);
}

// Steps of 0.01 and 0.005 divide a quarter of a second evenly while 0.02 and 0.0137 do not, so the
// end of the opening falls close to a frame in some cases and between two frames in others.
INSTANTIATE_TEST_SUITE_P(Steps, PanelCueAtAnyFrameStep,
                         ::testing::Values(1.0 / 60, 1.0 / 144, 0.02, 0.01, 0.005, 0.0137));

}  // namespace
}  // namespace engine
