/*
 * Checks how a stored choice steers the story: which scene follows the current one, and at which
 * scene a chapter starts. Choices are strings stored under NextScene_ and the name of the scene
 * where they were made. GetNextScene reads the one of the current scene, which names a target or
 * says Check, and Check decides by the choice of an earlier scene. Each test first binds a store
 * and puts a new book into the global storyBook, then sets the cursor and the stored values, and
 * only then asks.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/base/Log.h"
#include "game/state/GlobalVariables.h"
#include "game/story/StoryBook.h"
#include "tests/support/GameStateBinding.h"

namespace game {
namespace {

using engine::LogLevel;
using testing_support::GameStateBinding;
using Stored = std::map<std::string, std::string>;

// Builds an unlocked chapter whose scenes carry its name and keep the order given, so a scene's
// index is its place in the list.
StoryChapter ChapterOf(const std::string& name, const std::vector<std::string>& scenes) {
  StoryChapter chapter;
  chapter.name = name;
  chapter.state = ChapterStatus::Unlock;
  for (const std::string& sceneName : scenes) {
    StoryScene scene;
    scene.nameChapter = name;
    scene.nameScene = sceneName;
    chapter.listStoryScene.push_back(std::move(scene));
  }
  return chapter;
}

// Saving at the end leaves no unsaved changes behind from the preparation.
void Fill(engine::SettingsStore& store, const Stored& values) {
  for (const auto& [key, value] : values) store.SetString(key, value);
  store.Save();
}

// The expected results are indexes into this list: scene_69 is 0, scene_70b is 2, scene_5 is 10.
// With eleven scenes, 11 lies past the end and means that the chapter is over.
const std::vector<std::string> kBranchingChapter = {
    "scene_69",  "scene_70a", "scene_70b", "scene_77",  "scene_85", "scene_93",
    "scene_112", "scene_115", "scene_121", "scene_123", "scene_5"};

// One row: the current scene, everything stored beforehand and the index that GetNextScene must
// return.
struct NextCase {
  std::string scene;
  Stored stored;
  int next;
};

TEST(NextScene, FollowsTheStoredValueOrTheCheckRules) {
  const std::string chosen70a = "70a", chosen70b = "70b";
  // With nothing stored the next index follows, as 4 gives 5. A named target is looked up in the
  // chapter, so 70b gives 2, and one that is not found gives 11. Check results need not lie after
  // the cursor: scene_93 is at index 5, yet an earlier 70b gives 5 and any other spelling, such as
  // 70B, gives 4. Where the earlier choice is missing, scene_77 and scene_115 just go on by one,
  // to 4 and 8.
  const std::vector<NextCase> cases = {
      {"scene_5", {}, 11},
      {"scene_85", {}, 5},  // a check scene never reached
      {"scene_69", {{"NextScene_scene_69", "70b"}}, 2},
      {"scene_69", {{"NextScene_scene_69", "70a"}}, 1},
      {"scene_70a", {{"NextScene_scene_70a", "69"}}, 0},  // targets may lie before
      {"scene_69", {{"NextScene_scene_69", "71"}}, 11},   // not in the chapter: it ends
      {"scene_69", {{"NextScene_scene_69", ""}}, 11},
      {"scene_77", {{"NextScene_scene_77", "Check"}, {"NextScene_scene_69", "70b"}}, 1},
      {"scene_77", {{"NextScene_scene_77", "Check"}, {"NextScene_scene_69", "70a"}}, 2},
      {"scene_77", {{"NextScene_scene_77", "Check"}}, 4},
      {"scene_85", {{"NextScene_scene_85", "Check"}, {"NextScene_scene_69", "70b"}}, 6},
      {"scene_85", {{"NextScene_scene_85", "Check"}, {"NextScene_scene_69", "70a"}}, 5},
      {"scene_85", {{"NextScene_scene_85", "Check"}}, 5},
      {"scene_93", {{"NextScene_scene_93", "Check"}, {"NextScene_scene_69", "70b"}}, 5},
      {"scene_93", {{"NextScene_scene_93", "Check"}, {"NextScene_scene_69", "70B"}}, 4},
      {"scene_115", {{"NextScene_scene_115", "Check"}, {"NextScene_scene_112", "113a"}}, 1},
      {"scene_115", {{"NextScene_scene_115", "Check"}, {"NextScene_scene_112", "113b"}}, 2},
      {"scene_115", {{"NextScene_scene_115", "Check"}}, 8},
      {"scene_121", {{"NextScene_scene_121", "Check"}, {"NextScene_scene_112", "113a"}}, 2},
      {"scene_121", {{"NextScene_scene_121", "Check"}, {"NextScene_scene_112", "113b"}}, 3},
      {"scene_123", {{"NextScene_scene_123", "Check"}, {"NextScene_scene_112", "113a"}}, 5},
      {"scene_123", {{"NextScene_scene_123", "Check"}, {"NextScene_scene_112", "113b"}}, 6},
      {"scene_5", {{"NextScene_scene_5", "Check"}, {"NextScene_scene_69", "70b"}}, 11},
  };
  for (const NextCase& c : cases) {
    engine::LogCapture log;
    // Every row gets its own binding and book, set up before its values are filled in, so that no
    // choice is carried over from the row before.
    GameStateBinding binding;
    GlobalVariables::storyBook() = GlobalVariables::NewStoryBook();
    GlobalVariables::storyBook()->listChapter.push_back(ChapterOf("1", kBranchingChapter));
    // The cursor takes an index, so the scene's name is looked up first; a row must name a scene
    // from the list.
    const auto at = std::find(kBranchingChapter.begin(), kBranchingChapter.end(), c.scene);
    GlobalVariables::storyBook()->SetCurrentScene(static_cast<int>(at - kBranchingChapter.begin()));
    Fill(binding.Store(), c.stored);
    EXPECT_EQ(GlobalVariables::GetNextScene(), c.next) << c.scene << " " << c.stored.size();
  }
}

TEST(NextScene, StoresTheValueUnderTheCurrentScene) {
  engine::LogCapture log;
  GameStateBinding binding;
  GlobalVariables::storyBook() = GlobalVariables::NewStoryBook();
  GlobalVariables::storyBook()->listChapter.push_back(ChapterOf("1", kBranchingChapter));
  // Index 4 is scene_85, which is why its name appears in the key below.
  GlobalVariables::storyBook()->SetCurrentScene(4);
  GlobalVariables::SetNextScene("Check");
  GlobalVariables::SetFinished("1");
  EXPECT_EQ(binding.Store().GetString("NextScene_scene_85"), "Check");
  EXPECT_EQ(binding.Store().GetString("Finished_1"), "End");
  // Both setters save by themselves: a choice is not left waiting for a later Save.
  EXPECT_FALSE(binding.Store().HasUnsavedChanges());

  GlobalVariables::SetNextScene("93");
  EXPECT_EQ(binding.Store().GetString("NextScene_scene_85"), "93") << "a later choice wins";

  // The chapter has only eleven scenes, so at 40 there is no current scene and no key to store
  // under. The value is reported in the log, after the book's own message about the cursor.
  GlobalVariables::storyBook()->SetCurrentScene(40);
  log.Clear();
  GlobalVariables::SetNextScene("70b");
  EXPECT_EQ(log.Errors(), (std::vector<std::string>{"currentScene >= listStoryScene.Count",
                                                    "SetNextScene without a current scene: 70b"}));
}

// Eighteen chapters named 1 to 18 with two scenes each; chapter 7 ends in scene_40 and
// chapter 8 begins with scene_41a or scene_41b.
std::unique_ptr<StoryBook> EighteenChapters() {
  // Indexes run one behind the names: index 6 is chapter 7 and index 7 is chapter 8.
  auto book = GlobalVariables::NewStoryBook();
  for (int i = 0; i < 18; ++i) {
    const std::string name = std::to_string(i + 1);
    if (i == 6) {
      book->listChapter.push_back(ChapterOf(name, {"scene_39", "scene_40"}));
    } else if (i == 7) {
      book->listChapter.push_back(ChapterOf(name, {"scene_41a", "scene_41b"}));
    } else {
      book->listChapter.push_back(ChapterOf(name, {"scene_" + name + "a", "scene_" + name + "b"}));
    }
  }
  return book;
}

// One row: where the cursor stands, what is stored, and where it must stand after GetCurrentScene
// has been called.
struct StartCase {
  int chapterIndex;
  int scene;  // cursor scene before
  Stored stored;
  int start;  // cursor scene once the scene is asked for
};

TEST(StartScene, SomeChaptersStartAtTheirSecondSceneAfterAnEarlierBranch) {
  // The chapters at index 4, 7, 11, 13, 15 and 17 each look at one earlier choice: 4 at scene_19,
  // 7 at scene_40, the next three at scene_69 and 17 at scene_107. The rows for index 5 and 12
  // store branch values too and must still start at 0, as those chapters look at none.
  const std::vector<StartCase> cases = {
      {4, 0, {{"NextScene_scene_19", "19b"}}, 1},
      {4, 0, {{"NextScene_scene_19", "19a"}}, 0},
      {4, 0, {}, 0},
      {4, 1, {}, 1},  // only asked at scene 0
      {7, 0, {{"NextScene_scene_40", "41b"}}, 1},
      {7, 0, {{"NextScene_scene_40", "41a"}}, 0},
      {11, 0, {{"NextScene_scene_69", "70b"}}, 1},
      {13, 0, {{"NextScene_scene_69", "70b"}}, 1},
      {15, 0, {{"NextScene_scene_69", "70b"}}, 1},
      {15, 0, {{"NextScene_scene_69", "70a"}}, 0},
      {17, 0, {{"NextScene_scene_107", "108b"}}, 1},
      {17, 0, {{"NextScene_scene_107", " 108b"}}, 1},  // as older versions compared it
      {17, 0, {{"NextScene_scene_107", "108a"}}, 0},
      {5,
       0,
       {{"NextScene_scene_19", "19b"},
        {"NextScene_scene_40", "41b"},
        {"NextScene_scene_69", "70b"}},
       0},
      {12, 0, {{"NextScene_scene_69", "70b"}}, 0},
  };
  for (const StartCase& c : cases) {
    engine::LogCapture log;
    GameStateBinding binding;
    GlobalVariables::storyBook() = EighteenChapters();
    StoryBook& book = *GlobalVariables::storyBook();
    book.SetCurrentChapter(c.chapterIndex);
    book.SetCurrentScene(c.scene);
    Fill(binding.Store(), c.stored);
    // This call must come before the index is read, because asking for the scene is what moves the
    // cursor. In the first row it goes from 0 to 1 here.
    ASSERT_NE(book.GetCurrentScene(), nullptr);
    EXPECT_EQ(book.GetCurrentNumOfScene(), c.start) << "chapter index " << c.chapterIndex;
  }
}

TEST(StartScene, ABranchAtTheEndOfAChapterPicksTheStartOfTheNext) {
  engine::LogCapture log;
  GameStateBinding binding;
  GlobalVariables::storyBook() = EighteenChapters();
  StoryBook& book = *GlobalVariables::storyBook();
  // Index 6 with scene 1 is scene_40, so the choice is stored under NextScene_scene_40, the key
  // that chapter 8 looks at when it starts.
  book.SetCurrentChapter(6);
  book.SetCurrentScene(1);
  GlobalVariables::SetNextScene("41b");

  EXPECT_EQ(book.GetNextScene(), nullptr) << "no scene_41b in chapter 7: the chapter ends";
  // The same stored value is used twice: it finds no target in chapter 7, and after the step to
  // chapter 8 it makes GetCurrentScene move from scene_41a to scene_41b.
  ASSERT_NE(book.GetNextChapter(), nullptr);
  ASSERT_NE(book.GetCurrentScene(), nullptr);
  EXPECT_EQ(book.GetCurrentScene()->nameScene, "scene_41b");
}

}  // namespace
}  // namespace game
