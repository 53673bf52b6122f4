/*
 * Builds a story scene in a test world and lets a test play it by tapping and looking. The
 * constructor registers the recording rig and the scene resources, Load sets the reading position
 * in the globally held story book and loads the scene that the book then names, and the remaining
 * methods find objects by path and report their state. Load must have succeeded before the text
 * box is asked for, since Box follows its pointers without a check.
 */
#include "tests/support/StageWorld.h"

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/scene/ResourceScenes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/playback/StoryManager.h"
#include "game/playback/TextBox.h"
#include "game/state/GlobalVariables.h"
#include "game/story/StoryBook.h"

namespace testing_support {
namespace {

// The rigs as the stage sees them: the named operations, written down in order. It takes the
// rig class's name, so the stage prefab's rigs are made of it.
struct RecordingRig : engine::Component {
  std::vector<std::string>* calls = nullptr;
  void Note(const std::string& what) {
    // Calls are dropped while no list is set. Load gives one to the player's rig alone, so the
    // other actors' rigs stay silent.
    if (calls) calls->push_back(what);
  }
  // ChangeEmotion(3) is written down as "ChangeEmotion 3"; tests compare against these exact
  // strings.
  void ChangeEmotion(int emotion) { Note("ChangeEmotion " + std::to_string(emotion)); }
  void Talk(bool on) { Note(on ? "Talk on" : "Talk off"); }
  void SetClothes(const std::string& clothes) { Note("SetClothes " + clothes); }
  void SetHair(const std::string& hair) { Note("SetHair " + hair); }
  void ResetLocalPosition() { Note("ResetLocalPosition"); }
};

std::filesystem::path Fixture() { return StoryFixture("stage"); }

}  // namespace

StageWorld::StageWorld() : state({AMOURETTE_RESOURCES_DIR, Fixture()}) {
  // This has to come before a scene is loaded, so that the name "ActorControl" already leads to
  // RecordingRig when Load builds the stage.
  world.Registry().Register<RecordingRig>(
      "ActorControl", [](engine::ClassBuilder<RecordingRig>& c) {
        c.Op("ChangeEmotion", &RecordingRig::ChangeEmotion);
        c.Op("Talk", &RecordingRig::Talk);
        c.Op("SetClothes", &RecordingRig::SetClothes);
        c.Op("SetHair", &RecordingRig::SetHair);
        c.Op("ResetLocalPosition", &RecordingRig::ResetLocalPosition);
      });
  engine::UseResourceScenes(world, state.SharedResources());
}

void StageWorld::Load(int chapter, int scene, int item, int line, int answer) {
  game::GlobalVariables::SetStoryBook();
  // Taken only after SetStoryBook, because Book dereferences the global pointer.
  game::StoryBook& book = Book();
  book.SetCurrentChapter(chapter);
  book.SetCurrentScene(scene);
  book.SetCurrentStoryItem(item);
  book.SetCurrentLine(line);
  book.SetCurrentAnswerIndex(answer);
  game::GlobalVariables::isFirstSceneLoaded() = true;
  // A failed ASSERT only returns from Load; the calling test runs on unless it checks for a fatal
  // failure itself.
  ASSERT_TRUE(world.Scenes().LoadImmediately(book.GetCurrentScene()->nameScene));
  // The player's rig writes down from the first frame on, when the stage dresses the actors.
  engine::GameObject* rig = Find("Canvas/Panel/Talk/Actor_Me/AnimaHolder/Me");
  RecordingRig* recorder = rig ? rig->GetComponent<RecordingRig>() : nullptr;
  ASSERT_NE(recorder, nullptr) << "the stage has no rig for the player";
  recorder->calls = &rigCalls;
  Frames(1);  // everything starts; the text box is the director's from here on
}

game::StoryBook& StageWorld::Book() const { return *game::GlobalVariables::storyBook(); }

void StageWorld::Tap(const std::string& path) {
  std::string problem;
  // EXPECT lets the test continue after a missed tap, with the driver's reason in the message.
  EXPECT_TRUE(driver.Tap(path, &problem)) << path << ": " << problem;
}

void StageWorld::TapLabel(const std::string& label) {
  std::string problem;
  EXPECT_TRUE(driver.TapLabel(label, &problem)) << "\"" << label << "\": " << problem;
}

engine::GameObject* StageWorld::Find(const std::string& path) const {
  return world.Find(path, true);
}

engine::Animator* StageWorld::AnimatorAt(const std::string& path) const {
  engine::GameObject* object = Find(path);
  return object ? object->GetComponent<engine::Animator>() : nullptr;
}

bool StageWorld::IsOpen(const std::string& path) const {
  engine::Animator* animator = AnimatorAt(path);
  // A missing object or one without an animator also counts as not open, so false alone does not
  // prove that the object exists.
  return animator && animator->GetBool("IsOpen");
}

bool StageWorld::Shown(const std::string& path) const {
  engine::GameObject* object = Find(path);
  // Being found is not enough: the object and its parents must be active.
  return object && object->ActiveInHierarchy();
}

game::TextBox& StageWorld::Box() const {
  engine::GameObject* aplikacija = Find("Aplikacija");
  return *aplikacija->GetComponent<game::StoryManager>()->_textBox;
}

std::string StageWorld::BoxText() const { return Box().textLine->GetText(); }

std::string StageWorld::BoxPlace() const {
  engine::GameObject* parent = Box().GetGameObject().Parent();
  return parent ? parent->Path() : "";
}

bool StageWorld::FinishTyping() {
  // The next button becoming active is the sign that the line is fully typed. Only its own flag is
  // read, and RunUntil's default of five seconds limits the wait.
  return RunUntil([this] { return Box().btnNext->GetGameObject().ActiveSelf(); });
}

void StageWorld::Advance() {
  // When typing does not end in time this returns before the tap, so the story stays on its line.
  ASSERT_TRUE(FinishTyping()) << "the line \"" << BoxText() << "\" was never typed to its end";
  Tap("Canvas/Panel/Talk/TexBoxPlace/ButtonNext");
}

}  // namespace testing_support
