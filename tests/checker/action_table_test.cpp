// The story actions have one table: the game's dispatcher runs its handlers and the checker
// reads the parameters each entry lists. These hold the two to one list: every handler reads
// exactly the parameters its entry lists, and the checker asks authors for exactly those.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/checker/StoryChecker.h"
#include "engine/base/Fault.h"
#include "engine/storage/Resources.h"
#include "game/playback/ActionManager.h"
#include "game/playback/ActionTable.h"
#include "game/playback/DevelopmentStart.h"
#include "tests/support/GameWorld.h"
#include "tests/support/TempFolder.h"

namespace game {
namespace {

using testing_support::Fixture;
using testing_support::GameWorld;
using testing_support::TempFolder;

// A parameter of each kind that the fixture stories accept.
std::string SampleOf(ActionParameter kind) {
  switch (kind) {
    case ActionParameter::Any:
      return "On";
    case ActionParameter::PlaySound:
    case ActionParameter::StopSound:
      return "Clock";
    case ActionParameter::SceneTarget:
      return "2";
    case ActionParameter::WholeNumber:
      return "7";
    case ActionParameter::Hairstyle:
      return "Braid";
    case ActionParameter::Actor:
      return "Ana";
  }
  return "On";
}

// The entry's action with its first `count` parameters (past its own, extra words).
ActionStory Sample(const ActionEntry& entry, std::size_t count) {
  ActionStory action;
  action.function = std::string(entry.name);
  for (std::size_t i = 0; i < count; ++i) {
    action.listParameter.push_back(i < entry.parameterCount ? SampleOf(entry.kinds[i]) : "More");
  }
  return action;
}

std::string Written(const ActionStory& action) {
  std::string text = action.function;
  for (const std::string& parameter : action.listParameter) text += "_" + parameter;
  return text;
}

std::string Plural(std::size_t n) {
  return std::to_string(n) + (n == 1 ? " parameter" : " parameters");
}

TEST(ActionTable, EveryHandlerReadsExactlyTheParametersItsEntryLists) {
  GameWorld game({Fixture("playback/actions")});
  ASSERT_TRUE(StartInChapter(game.world, 1)) << game.ErrorsText();
  game.Seconds(0.5);
  ActionManager& actions = *game.Object("Aplikacija")->GetComponent<ActionManager>();
  const auto run = [&](const ActionStory& action) {
    game.log.Clear();
    engine::Guarded("Story actions", [&] { actions.DoAction(action); });
    return game.log.Errors();
  };
  for (const ActionEntry& entry : ActionEntries()) {
    SCOPED_TRACE(std::string(entry.name));
    // Other failures (an animation that does not fit the speaker) do not matter here.
    for (const std::string& error : run(Sample(entry, entry.parameterCount))) {
      EXPECT_EQ(error.find(" parameter(s)"), std::string::npos) << error;
    }
    if (entry.parameterCount == 0) continue;
    const std::size_t fewer = entry.parameterCount - 1;
    const std::string missing = "action " + std::string(entry.name) + " needs " +
                                std::to_string(entry.parameterCount) + " parameter(s), it has " +
                                std::to_string(fewer);
    const std::vector<std::string> errors = run(Sample(entry, fewer));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(missing), std::string::npos) << errors[0];
  }
}

TEST(ActionTable, TheCheckerAsksForTheParametersTheHandlersRead) {
  // Every action on a line of its own in the last scene of the checker's clean story: with its
  // own parameters, with one fewer and with one more.
  const std::string resource = "XML/1/_usa/scene_3";
  std::string scene = "<scene>\n  <storyItem type=\"Narator\">\n";
  std::vector<std::pair<int, std::string>> expected;
  int line = 2;
  const auto add = [&](const ActionEntry& entry, std::size_t count) {
    scene += "    <line actor=\"Narator\" emotion=\"Neutral\" action=\"" +
             Written(Sample(entry, count)) + "\">Hm.</line>\n";
    ++line;
    if (count != entry.parameterCount) {
      expected.emplace_back(line, "action \"" + std::string(entry.name) + "\" takes " +
                                      Plural(entry.parameterCount) + ", not " +
                                      std::to_string(count));
    }
  };
  for (const ActionEntry& entry : ActionEntries()) {
    add(entry, entry.parameterCount);
    if (entry.parameterCount > 0) add(entry, entry.parameterCount - 1);
    add(entry, entry.parameterCount + 1);
  }
  scene += "    <line actor=\"Narator\" emotion=\"Neutral\">THE END !!!</line>\n";
  scene += "  </storyItem>\n</scene>\n";
  TempFolder overlay;
  overlay.Write(resource + ".xml", scene);

  auto resources = std::make_shared<engine::Resources>();
  resources->AddFolder(Fixture("checker/clean"));
  resources->AddFolder(overlay.Path());
  const checker::CheckReport report = checker::CheckStory(resources);
  std::vector<std::pair<int, std::string>> found;
  for (const checker::Problem& problem : report.Problems()) {
    EXPECT_EQ(problem.resource, resource) << problem.line << ": " << problem.message;
    found.emplace_back(problem.line, problem.message);
  }
  EXPECT_EQ(found, expected);
}

TEST(ActionTable, TheGameAndTheCheckerReadAClockTimeAlike) {
  // What the checker lets through, the game sets; what it reports, the game refuses.
  const char* const times[] = {"7", " 7", "+7 ", "-1", "7.5", "nan", "7x", "", "+-7"};
  GameWorld game({Fixture("playback/actions")});
  ASSERT_TRUE(StartInChapter(game.world, 1)) << game.ErrorsText();
  ActionManager& actions = *game.Object("Aplikacija")->GetComponent<ActionManager>();

  std::string scene = "<scene>\n  <storyItem type=\"Narator\">\n";
  for (const char* time : times) {
    scene += "    <line actor=\"Narator\" emotion=\"Neutral\" action=\"ClockSet_" +
             std::string(time) + "_30\">Hm.</line>\n";
  }
  scene += "    <line actor=\"Narator\" emotion=\"Neutral\">THE END !!!</line>\n";
  scene += "  </storyItem>\n</scene>\n";
  TempFolder overlay;
  overlay.Write("XML/1/_usa/scene_3.xml", scene);
  auto resources = std::make_shared<engine::Resources>();
  resources->AddFolder(Fixture("checker/clean"));
  resources->AddFolder(overlay.Path());
  const checker::CheckReport report = checker::CheckStory(resources);

  for (std::size_t i = 0; i < std::size(times); ++i) {
    SCOPED_TRACE(std::string("'") + times[i] + "'");
    const int line = 3 + static_cast<int>(i);
    const bool reported = std::any_of(report.Problems().begin(), report.Problems().end(),
                                      [&](const checker::Problem& p) { return p.line == line; });
    game.log.Clear();
    engine::Guarded("Story actions", [&] {
      actions.DoAction(ActionStory("ClockSet_" + std::string(times[i]) + "_30"));
    });
    EXPECT_EQ(!game.log.Errors().empty(), reported) << game.ErrorsText();
  }
}

}  // namespace
}  // namespace game
