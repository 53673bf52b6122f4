// Which scenes a player can reach: the scene's own branch targets, going on to the next scene
// when a scene may store none, the start rule of the branching chapters and the "Check" rules.
#include "app/checker/Branches.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "game/story/Parser.h"

namespace game::checker {
namespace {

// Tests two steps of the branch analysis apart from each other. BranchesOfText parses items
// written inline and hands the scene to BranchesOf, so the first test judges what a single scene
// can store. The ReachableScenes tests parse nothing: Book builds chapters that hold only names,
// and Always and Sometimes fill a BranchMap keyed by scene name. Their expected vectors have one
// entry per scene of the chapter under test, in book order, so a scene added to a book needs an
// entry there too.
SceneBranches BranchesOfText(const std::string& items) {
  engine::LogCapture quiet;
  // Declared before the scene because locals are destroyed in reverse order: the scene goes first,
  // while the world still exists.
  engine::World world;  // the read's values belong to a world
  StoryScene scene;
  scene.nameScene = "scene_1";
  // The cases pass bare story items; the wrapper gives them the single root element that
  // well-formed XML needs.
  const std::string text = "<scene>" + items + "</scene>";
  // EXPECT and not ASSERT, since GoogleTest's ASSERT macros return without a value and do not
  // compile in a function that returns one.
  EXPECT_TRUE(Parser::ReadSceneText(scene, text, "XML/1/_usa/scene_1"));
  return BranchesOf(scene);
}

// A question whose first response line and second answer carry the given attributes.
std::string Question(const std::string& response0, const std::string& answer1) {
  // The raw strings break off just before a ">", so the given text lands inside the open tag and
  // an empty string adds no attribute. The two places lie on different ways through: answer A
  // plays response 0, while answer B carries its own attribute.
  return R"(<storyItem type="Choices">
  <question actor="Me" emotion="Neutral">Which way?</question>
  <storyItem type="Response" index="0"><line actor="Me" emotion="Joy" )" +
         response0 +
         R"(>Left.</line></storyItem>
  <storyItem type="Response" index="1"><line actor="Me" emotion="Joy">Right.</line></storyItem>
  <answer tex="A" idResponse="0">Left</answer>
  <answer tex="B" idResponse="1" )" +
         answer1 + R"(>Right</answer>
</storyItem>)";
}

TEST(SceneBranches, AlwaysSetsOnlyWhenEveryWayThroughStoresATarget) {
  struct Case {
    const char* what;
    std::string items;
    // Holds what follows "NextScene_" in an action, so "NextScene_5" is expected as "5", without
    // the "scene_" prefix.
    std::set<std::string> targets;
    // True only if no way through avoids storing a target. In the last case answer A leads to
    // response 0 and neither has an action, so "6" is a target and yet this stays false.
    bool alwaysSets;
  } cases[] = {
      {"no branch",
       R"(<storyItem type="StoryLine"><line actor="Me" emotion="Joy">Hi.</line></storyItem>)",
       {},
       false},
      {"a spoken line",
       R"(<storyItem type="StoryLine"><line actor="Me" emotion="Joy" action="NextScene_5">Hi.</line></storyItem>)",
       {"5"},
       true},
      {"one answer's response and the other answer",
       Question("action=\"NextScene_4\"", "action=\"NextScene_6\""),
       {"4", "6"},
       true},
      {"only one of two answers", Question("", "action=\"NextScene_6\""), {"6"}, false},
  };
  for (const Case& c : cases) {
    const SceneBranches branches = BranchesOfText(c.items);
    EXPECT_EQ(branches.targets, c.targets) << c.what;
    EXPECT_EQ(branches.alwaysSets, c.alwaysSets) << c.what;
  }
}

// A book of numbered chapters, each with the scenes given by name.
StoryBook Book(const std::vector<std::vector<std::string>>& chapters) {
  StoryBook book;
  for (std::size_t c = 0; c < chapters.size(); ++c) {
    StoryChapter chapter;
    // Names count from 1 while indexes count from 0, so index 4 becomes chapter "5". The test of
    // the branching chapter depends on this.
    chapter.name = std::to_string(c + 1);
    for (const std::string& name : chapters[c]) {
      StoryScene scene;
      scene.nameChapter = chapter.name;
      scene.nameScene = name;
      chapter.listStoryScene.push_back(std::move(scene));
    }
    book.listChapter.push_back(std::move(chapter));
  }
  return book;
}

// A scene marked this way can be left only through its targets, whereas Sometimes also keeps the
// way to the following scene open.
SceneBranches Always(std::set<std::string> targets) { return {std::move(targets), true}; }
SceneBranches Sometimes(std::set<std::string> targets) { return {std::move(targets), false}; }

TEST(ReachableScenes, FollowsTargetsAndGoesOnWhereNoneMayBeStored) {
  const StoryBook book = Book({{"scene_1", "scene_2", "scene_3", "scene_4", "scene_5"}});
  struct Case {
    const char* what;
    // A scene without an entry simply goes on to the next one. With scene_2 always leading to "4",
    // scene_3 is skipped, and scene_4, which has no entry, goes on to scene_5.
    BranchMap branches;
    std::vector<bool> reached;
  } cases[] = {
      {"no branches", {}, {true, true, true, true, true}},
      {"a skip past one scene", {{"scene_2", Always({"4"})}}, {true, true, false, true, true}},
      {"a skip that is not always taken",
       {{"scene_2", Sometimes({"4"})}},
       {true, true, true, true, true}},
      {"a target outside the chapter ends it",
       {{"scene_1", Always({"6"})}},
       {true, false, false, false, false}},
      {"a branch back", {{"scene_3", Always({"1"})}}, {true, true, true, false, false}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReachableScenes(book, 0, c.branches), c.reached) << c.what;
  }
}

TEST(ReachableScenes, SecondSceneOfABranchingChapterNeedsTheEarlierChoice) {
  // Chapter "5" (index 4) starts at its second scene when scene_19 stored "19b".
  const StoryBook book = Book({{"scene_1"},
                               {"scene_2"},
                               {"scene_3"},
                               {"scene_19"},
                               {"scene_19a", "scene_19b", "scene_20"}});
  // The jump from scene_19a to "20" matters: without it scene_19a would go on to scene_19b, and
  // the test could not tell whether the start rule had reached it.
  const BranchMap withChoice = {{"scene_19", Always({"19a", "19b"})},
                                {"scene_19a", Always({"20"})}};
  EXPECT_EQ(ReachableScenes(book, 4, withChoice), (std::vector<bool>{true, true, true}));
  const BranchMap withoutChoice = {{"scene_19", Always({"19a"})}, {"scene_19a", Always({"20"})}};
  EXPECT_EQ(ReachableScenes(book, 4, withoutChoice), (std::vector<bool>{true, false, true}));
}

TEST(ReachableScenes, CheckValueFollowsTheFixedRuleOfItsScene) {
  // scene_77 with "Check": 1 when scene_69 stored "70b", else 2.
  const StoryBook book = Book({{"scene_69"}, {"scene_77", "scene_78b", "scene_78a", "scene_79"}});
  struct Case {
    const char* what;
    SceneBranches earlier;
    std::vector<bool> reached;
  } cases[] = {
      {"both choices stored", Always({"70a", "70b"}), {true, true, true, true}},
      {"only the other choice", Always({"70a"}), {true, false, true, true}},
      {"only the named choice", Always({"70b"}), {true, true, false, true}},
  };
  for (const Case& c : cases) {
    // Value 1 leads to scene_78b and value 2 to scene_78a. The jump from scene_78b to "79" keeps
    // it from going on to scene_78a, which is why only "70b" gives true, true, false, true.
    const BranchMap branches = {
        {"scene_69", c.earlier}, {"scene_77", Always({"Check"})}, {"scene_78b", Always({"79"})}};
    EXPECT_EQ(ReachableScenes(book, 1, branches), c.reached) << c.what;
  }
}

}  // namespace
}  // namespace game::checker
