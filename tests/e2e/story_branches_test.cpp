/*
 * Each case is a list of chapter runs played in order, every run in a game session of its own but
 * all on one temporary data folder, so an answer stored by one run can choose the first scene of a
 * later one. A run turns into play rules, is played to the end menu or to a chosen scene, and must
 * then exit with 0. Its scenes are compared as an exact list, so a scene that should have been
 * skipped fails the test as surely as a missing one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/ChapterPlayer.h"
#include "tests/support/StoryGame.h"
#include "tests/support/TempFolder.h"

// The branches of the bundled story, taken through the game binary: answers that pick the
// next scene, chapters that start where an earlier chapter's answer points, and the scene that
// checks an answer given a chapter before. Chapters are played one after another with one data
// folder, as a player would over several days.

namespace {

using namespace testing_support;

struct ChapterRun {
  int chapter;
  int answer;                       // given to every question of the chapter
  std::vector<std::string> scenes;  // the story scenes played, in order
  // When set, this must also be the last entry of `scenes`: play stops there, so no end menu is
  // expected after it.
  std::string putDownIn = "";       // quit as soon as this scene has started
};

struct BranchCase {
  const char* name;
  std::vector<ChapterRun> runs;
};

// GoogleTest prints a failing parameter through this operator; without it the struct would show as
// raw bytes.
std::ostream& operator<<(std::ostream& out, const BranchCase& c) { return out << c.name; }

class StoryBranches : public testing::TestWithParam<BranchCase> {};

TEST_P(StoryBranches, EachAnswerLeadsToItsScenes) {
  // Declared outside the loop so that stored answers outlive each session. In the replay case
  // chapter 4 is answered 0, then 1, and chapter 5 must follow the later answer to scene_19a.
  TempFolder data;
  for (const ChapterRun& run : GetParam().runs) {
    SCOPED_TRACE("chapter " + std::to_string(run.chapter));
    PlayRules rules;
    rules.answers.assign(8, run.answer);
    rules.tapEndOfLine = true;
    rules.lineSeconds = 1.5;
    if (!run.putDownIn.empty())
      rules.until = [&run](const ChapterPlay& p, const std::vector<ShownObject>&) {
        // `back()` needs a scene already recorded, so the rule may only be asked once the first
        // has started.
        return p.scenes.back() == run.putDownIn;
      };
    std::unique_ptr<HeadlessSession> game = OpenChapter(AMOURETTE_BINARY, data.Path(), run.chapter);
    ChapterPlay play = PlayToEndOfChapter(*game, rules);
    EXPECT_EQ(game->Finish(), 0) << game->Errors();
    // Leaves the whole test, not just this run, since later runs depend on what this one stored.
    ASSERT_TRUE(play.stuck.empty()) << play.stuck;

    std::vector<std::string> scenes = run.scenes;
    // A run of chapter 2 with answer 0 thus expects scene_6, scene_7, scene_8, scene_10, EndMenu.
    if (run.putDownIn.empty()) scenes.push_back("EndMenu");
    EXPECT_EQ(play.scenes, scenes);
    for (const std::string& line : play.LogLines("[error] "))
      EXPECT_TRUE(line.rfind("[error] Action bez parametara: ", 0) == 0 ||
                  line == "[error] currentScene >= listStoryScene.Count")
          << line;
  }
}

// The case names become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    BundledStory, StoryBranches,
    testing::Values(
        BranchCase{"Chapter2DarkroomSkipsTheLab",
                   {{2, 0, {"scene_6", "scene_7", "scene_8", "scene_10"}}}},
        BranchCase{"Chapter2Lab", {{2, 1, {"scene_6", "scene_7", "scene_9", "scene_10"}}}},
        BranchCase{"Chapter4ProofPostedStartsChapter5At19b",
                   {{4, 0, {"scene_15", "scene_16", "scene_17", "scene_18", "scene_19"}},
                    {5, 0, {"scene_19b", "scene_20", "scene_21", "scene_22"}}}},
        BranchCase{"Chapter4TalkToLaylaStartsChapter5At19aWhichSkips19b",
                   {{4, 1, {"scene_15", "scene_16", "scene_17", "scene_18", "scene_19"}},
                    {5, 0, {"scene_19a", "scene_20", "scene_21", "scene_22"}}}},
        BranchCase{"AReplayOfChapter4WithTheOtherAnswerMovesChapter5",
                   {{4, 0, {"scene_15", "scene_16", "scene_17", "scene_18", "scene_19"}},
                    {4, 1, {"scene_15", "scene_16", "scene_17", "scene_18", "scene_19"}},
                    {5, 0, {"scene_19a", "scene_20", "scene_21", "scene_22"}}}},
        BranchCase{"Chapter6WithJason", {{6, 0, {"scene_23", "scene_24", "scene_25a"}}}},
        BranchCase{"Chapter6WithMichael", {{6, 1, {"scene_23", "scene_24", "scene_25b"}}}},
        BranchCase{"Chapter6WithFriends", {{6, 2, {"scene_23", "scene_24", "scene_25c"}}}},
        BranchCase{"Chapter7PartyStartsChapter8At41b",
                   {{7, 0, {"scene_37", "scene_38", "scene_39", "scene_40"}},
                    {8, 0, {"scene_41b", "scene_42", "scene_43"}}}},
        BranchCase{"Chapter7HomeStartsChapter8At41WhichSkips41b",
                   {{7, 1, {"scene_37", "scene_38", "scene_39", "scene_40"}},
                    {8, 0, {"scene_41", "scene_42", "scene_43"}}}},
        BranchCase{"JasonAtLanternNightLeadsChapter10To78a",
                   {{9, 0, {"scene_68", "scene_69", "scene_70a"}, "scene_70a"},
                    {10, 0, {"scene_77", "scene_78a", "scene_79", "scene_80"}}}},
        BranchCase{"MichaelAtLanternNightLeadsChapter10To78bWhichSkips78a",
                   {{9, 1, {"scene_68", "scene_69", "scene_70b"}, "scene_70b"},
                    {10, 0, {"scene_77", "scene_78b", "scene_79", "scene_80"}}}}),
    [](const testing::TestParamInfo<BranchCase>& info) { return std::string(info.param.name); });

}  // namespace
