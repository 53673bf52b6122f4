/*
 * Works out where scenes can lead and which scenes of a chapter a player can get to. BranchesOf
 * gathers the NextScene values of one scene; the caller puts these results into a BranchMap by
 * scene name, and ReachableScenes walks a chapter with it. The walk needs the entries of earlier
 * scenes too, since the start and "Check" rules ask what those may have stored. alwaysSets decides
 * whether a scene can also simply run on to the next one.
 */
#include "app/checker/Branches.h"

#include <algorithm>
#include <iterator>

#include "game/state/BranchRules.h"
#include "game/story/Choices.h"

namespace game::checker {
namespace {

constexpr const char* kNextScene = "NextScene";

// Adds the targets of a list of actions; true when it stores one.
bool Collect(const std::vector<ActionStory>& actions, SceneBranches& branches) {
  bool stores = false;
  for (const ActionStory& action : actions) {
    if (action.function != kNextScene || action.listParameter.empty()) continue;
    branches.targets.insert(action.listParameter.front());
    stores = true;
  }
  return stores;
}

bool CollectLines(const std::vector<Line>& lines, SceneBranches& branches) {
  bool stores = false;
  // Collect stands on the left of || so that it runs for each line; the other way round, the first
  // stored target would keep later ones from being collected.
  for (const Line& line : lines) stores = Collect(line.actions, branches) || stores;
  return stores;
}

// True when every way through the item stores a target.
bool CollectItem(const StoryItem& item, SceneBranches& branches) {
  if (const auto* lines = dynamic_cast<const StoryLine*>(&item)) {
    return CollectLines(lines->listLines, branches);
  }
  const auto* choices = dynamic_cast<const Choices*>(&item);
  // Any other kind of item stores no target.
  if (choices == nullptr) return false;
  bool questionStores = choices->question && Collect(choices->question->actions, branches);
  std::vector<bool> responseStores;
  for (const Response& response : choices->listResponses) {
    // Kept by position, because an answer refers to its response by index.
    responseStores.push_back(CollectLines(response.listLines, branches));
  }
  // Starts false without answers; otherwise an empty choice would count as storing a target on
  // every way.
  bool everyAnswerStores = !choices->listAnswers.empty();
  for (const Answer& answer : choices->listAnswers) {
    bool stores = Collect(answer.actions, branches);
    const auto id = static_cast<std::size_t>(answer.idResponse);
    // An answer stores a target through its own actions or through its response. An idResponse
    // outside the list means no response, so the answer's own actions decide.
    if (answer.idResponse >= 0 && id < responseStores.size()) stores = stores || responseStores[id];
    // One answer that stores nothing makes this false for good: with a first answer storing "70b"
    // and a second storing nothing, the player may pass without a target.
    everyAnswerStores = everyAnswerStores && stores;
  }
  return questionStores || everyAnswerStores;
}

const SceneBranches* Find(const BranchMap& branches, std::string_view scene) {
  const auto found = branches.find(std::string(scene));
  return found != branches.end() ? &found->second : nullptr;
}

bool MayStore(const BranchMap& branches, std::string_view scene, std::string_view value) {
  const SceneBranches* found = Find(branches, scene);
  return found != nullptr && found->targets.contains(std::string(value));
}

}  // namespace

SceneBranches BranchesOf(const StoryScene& scene) {
  SceneBranches branches;
  for (const auto& item : scene.listStoryItems) {
    // One item that stores on every way is enough for the scene, but the loop runs on to gather
    // the targets of the rest.
    if (CollectItem(*item, branches)) branches.alwaysSets = true;
  }
  return branches;
}

std::vector<bool> ReachableScenes(const StoryBook& book, std::size_t chapterIndex,
                                  const BranchMap& branches) {
  const StoryChapter& chapter = book.listChapter[chapterIndex];
  const auto& scenes = chapter.listStoryScene;
  const int count = static_cast<int>(scenes.size());
  // Stays parallel to listStoryScene; open holds the scenes that are reached but not yet followed.
  std::vector<bool> reached(scenes.size(), false);
  std::vector<int> open;
  const auto reach = [&](int index) {
    // Ignoring indices out of range lets callers pass current + 1 for the last scene. Marking
    // before pushing puts a scene on the stack at most once, so branches that loop back still end.
    if (index < 0 || index >= count || reached[static_cast<std::size_t>(index)]) return;
    reached[static_cast<std::size_t>(index)] = true;
    open.push_back(index);
  };

  reach(0);
  // A start rule applies when the chapter's index is in this list and its name matches the rule.
  const bool asksStartRule =
      std::find(std::begin(kStartRuleChapterIndices), std::end(kStartRuleChapterIndices),
                static_cast<int>(chapterIndex)) != std::end(kStartRuleChapterIndices);
  for (const StartRule& rule : kStartRules) {
    if (!asksStartRule || rule.chapter != chapter.name) continue;
    const SceneBranches* earlier = Find(branches, rule.earlierScene);
    if (earlier == nullptr) continue;
    for (const std::string& value : earlier->targets) {
      // The rule can start the chapter at its second scene. The first stays reached, as the player
      // may have chosen otherwise.
      if (ChoiceMatches(rule, value)) reach(1);
    }
  }

  while (!open.empty()) {
    const int current = open.back();
    open.pop_back();
    const std::string& name = scenes[static_cast<std::size_t>(current)].nameScene;
    const SceneBranches* own = Find(branches, name);
    // A scene without an entry, or with a way through that stores nothing, can run on to the next
    // scene.
    if (own == nullptr || !own->alwaysSets) reach(current + 1);
    if (own == nullptr) continue;
    for (const std::string& value : own->targets) {
      if (value != "Check") {
        // The stored value "70b" stands for the scene named "scene_70b", searched for in this
        // chapter alone.
        const auto target = std::find_if(scenes.begin(), scenes.end(), [&](const StoryScene& s) {
          return s.nameScene == "scene_" + value;
        });
        if (target != scenes.end()) reach(static_cast<int>(target - scenes.begin()));
        continue;  // a target outside the chapter ends it
      }
      // "Check" names no scene: the rule for the current scene picks the next one by what an
      // earlier scene stored. Without a rule the story goes on to the next scene.
      const auto rule = std::find_if(std::begin(kCheckRules), std::end(kCheckRules),
                                     [&](const CheckRule& r) { return r.scene == name; });
      if (rule == std::end(kCheckRules)) {
        reach(current + 1);
        continue;
      }
      const SceneBranches* earlier = Find(branches, rule->earlierScene);
      // The earlier scene may have stored nothing, which leads on to the next scene.
      if (earlier == nullptr || !earlier->alwaysSets) reach(current + 1);
      if (MayStore(branches, rule->earlierScene, rule->earlierChoice)) reach(rule->ifChosen);
      // Both outcomes can be reached: if the earlier scene may store the rule's choice and another
      // value, ifChosen and otherwise are both marked.
      if (earlier != nullptr &&
          std::any_of(earlier->targets.begin(), earlier->targets.end(),
                      [&](const std::string& v) { return v != rule->earlierChoice; })) {
        reach(rule->otherwise);
      }
    }
  }
  return reached;
}

}  // namespace game::checker
