// Live reload (--watch): a changed scene file restarts the scene at the line being read, a
// file that no longer reads is one line on screen while the game goes on with what it had,
// and a change the running stage cannot take builds the engine scene again.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/authoring/StoryWatch.h"
#include "game/playback/DevelopmentStart.h"
#include "game/playback/TextBox.h"
#include "game/state/GlobalVariables.h"
#include "game/story/StoryBook.h"
#include "tests/support/GameWorld.h"
#include "tests/support/TempFolder.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using testing_support::GameWorld;
using testing_support::TempFolder;

// The author's own version of the first scene, laid over the bundled story.
std::string SceneOne(const std::string& second) {
  return R"(<scene>
  <storyItem type="Narator">
    <line actor="Narator" emotion="Neutral">The first line.</line>
    <line actor="Narator" emotion="Neutral">)" +
         second + R"(</line>
    <line actor="Narator" emotion="Neutral">The third line.</line>
  </storyItem>
  <storyItem type="Choices">
    <question actor="Me" emotion="Neutral">Tea or coffee?</question>
    <storyItem type="Response" index="0"><line actor="Me" emotion="Joy">Tea.</line></storyItem>
    <storyItem type="Response" index="1"><line actor="Me" emotion="Joy">Coffee.</line></storyItem>
    <answer tex="SmileColor_Yellow" idResponse="0">Tea</answer>
    <answer tex="FireColor_Red" idResponse="1">Coffee</answer>
  </storyItem>
</scene>)";
}

const char* const kScene = "XML/1/_usa/scene_1.xml";
const char* const kNext = "Canvas/Panel/Talk/TexBoxPlace/ButtonNext";
const char* const kLine = "StoryWatch/StoryWatchLine/Panel/Text";

class StoryWatchTest : public testing::Test {
 protected:
  StoryWatchTest() { author.Write(kScene, SceneOne("The second line.")); }

  void SetUp() override {
    watch = StoryWatch::Begin(game.world);
    ASSERT_NE(watch, nullptr);
    ASSERT_TRUE(StartInChapter(game.world, 1)) << game.ErrorsText();
  }

  std::string Shown() {
    for (engine::GameObject* root : game.world.Roots()) {
      if (TextBox* box = root->GetComponentInChildren<TextBox>(true)) {
        if (engine::Text* text = box->textLine.Get()) return text->GetText();
      }
    }
    return "";
  }
  // Runs until the speech box has typed the line out.
  bool Reads(const std::string& line) {
    return game.driver.RunUntil([&] { return Shown() == line; }, 10);
  }
  // Presses the next button once it shows.
  bool Next() {
    std::string problem;
    if (game.driver.RunUntil([&] { return game.driver.Tap(kNext, &problem); }, 5)) return true;
    ADD_FAILURE() << problem;
    return false;
  }
  StoryBook& Book() { return *GlobalVariables::storyBook(); }
  std::string Cursor() {
    return std::to_string(Book().GetCurrentNumOfStoryItem()) + "/" +
           std::to_string(Book().GetCurrentNumOfLine());
  }
  // The line on screen, without the breaks that fit it to the screen's width.
  std::string ProblemLine() {
    engine::GameObject* line = game.world.Find(kLine);  // shown ones only
    engine::Text* text = line != nullptr ? line->GetComponent<engine::Text>() : nullptr;
    std::string shown = text != nullptr ? text->GetText() : "";
    std::erase(shown, '\n');
    return shown;
  }

  TempFolder author;
  GameWorld game{{author.Path()}};
  StoryWatch* watch = nullptr;
};

TEST_F(StoryWatchTest, AChangedSceneRestartsAtTheLineBeingRead) {
  ASSERT_TRUE(Reads("The first line."));
  ASSERT_TRUE(Next());
  ASSERT_TRUE(Reads("The second line."));
  const long framesBefore = game.world.FrameCount();

  author.Write(kScene, SceneOne("The second line, rewritten."));
  ASSERT_TRUE(Reads("The second line, rewritten.")) << game.ErrorsText();
  EXPECT_EQ(Cursor(), "0/1");
  EXPECT_EQ(game.ActiveScene(), "scene_1");
  EXPECT_TRUE(game.log.Contains(engine::LogLevel::Info, "Restarting scene_1 at item 0, line 1"));
  EXPECT_LT(game.world.FrameCount() - framesBefore, 120) << "typed out within two seconds";
  EXPECT_EQ(ProblemLine(), "");

  // The reading goes on in the new file.
  ASSERT_TRUE(Next());
  EXPECT_TRUE(Reads("The third line."));
}

TEST_F(StoryWatchTest, AFileThatNoLongerReadsIsOneLineAndTheOldSceneGoesOn) {
  ASSERT_TRUE(Reads("The first line."));
  ASSERT_TRUE(Next());
  ASSERT_TRUE(Reads("The second line."));

  // Half written: cut off in the middle of the second line.
  const std::string whole = SceneOne("The second line, rewritten.");
  author.Write(kScene, whole.substr(0, whole.find("rewritten")));
  game.Frames(2);
  const std::string expected = (author / kScene).string() + ":4: not well-formed XML";
  EXPECT_EQ(ProblemLine().substr(0, expected.size()), expected) << ProblemLine();
  ASSERT_EQ(watch->Problems().size(), 1u);
  EXPECT_TRUE(game.log.Contains(engine::LogLevel::Error, watch->Problems().front().second));
  EXPECT_EQ(Shown(), "The second line.");
  EXPECT_EQ(Cursor(), "0/1");
  ASSERT_TRUE(Next());
  EXPECT_TRUE(Reads("The third line.")) << "the scene read before goes on";

  // Deleted: the same. Whole again: the line goes and the scene restarts with it.
  fs::remove(author / kScene);
  game.Frames(2);
  EXPECT_NE(ProblemLine().find("was deleted"), std::string::npos) << ProblemLine();
  author.Write(kScene, whole);
  game.Frames(2);
  EXPECT_EQ(ProblemLine(), "");
  EXPECT_TRUE(watch->Problems().empty());
  EXPECT_TRUE(Reads("The third line."));
  EXPECT_EQ(Cursor(), "0/2");
}

TEST_F(StoryWatchTest, WithAnswersOnScreenTheSceneIsBuiltAgainAtTheQuestion) {
  ASSERT_TRUE(Reads("The first line."));
  for (const char* line : {"The second line.", "The third line.", "Tea or coffee?"}) {
    ASSERT_TRUE(Next());
    ASSERT_TRUE(Reads(line));
  }
  ASSERT_TRUE(Next());  // the question panel opens
  game.Seconds(1);
  ASSERT_EQ(Cursor(), "1/1");

  std::string changed = SceneOne("The second line.");
  changed.replace(changed.find(">Tea</answer>"), 13, ">Green tea</answer>");
  author.Write(kScene, changed);
  game.Frames(2);
  EXPECT_TRUE(game.log.Contains(engine::LogLevel::Info, "Reloading scene scene_1"));
  std::string problem;
  ASSERT_TRUE(game.driver.RunUntil([&] { return game.driver.TapLabel("Green tea", &problem); }, 5))
      << problem;
  EXPECT_TRUE(Reads("Tea."));
  EXPECT_EQ(Book().GetCurrentAnswerIndex(), 0);
}

}  // namespace
}  // namespace game
