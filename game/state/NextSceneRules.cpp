/*
 * Decides which scene of the current chapter follows the one being read, and at which scene a
 * chapter starts, from choices kept as strings in the settings store. SetNextScene files a choice
 * under the scene that is current at that moment, so it has to run before the reading cursor moves
 * on. GetNextScene later reads the choice of its current scene, and GetStartScene reads that of an
 * earlier scene. Both return indexes and leave the cursor where it is.
 */
#include <string_view>

#include "engine/base/Log.h"
#include "game/state/BranchRules.h"
#include "game/state/GlobalVariables.h"
#include "game/state/SettingsAccess.h"
#include "game/state/SettingsKeys.h"
#include "game/story/StoryBook.h"

namespace game {

namespace {

std::string NextSceneKey(std::string_view sceneName) {
  return SettingsKeys::nextScene + std::string(sceneName);
}

}  // namespace

void GlobalVariables::SetNextScene(const std::string& toScene) {
  const StoryScene* scene = storyBook() != nullptr ? storyBook()->GetCurrentScene() : nullptr;
  if (scene == nullptr) {
    engine::Log::Error("SetNextScene without a current scene: " + toScene);
    return;
  }
  settings::SaveString(NextSceneKey(scene->nameScene), toScene);
}

void GlobalVariables::SetFinished(const std::string& chapNumber) {
  settings::SaveString(SettingsKeys::finished + chapNumber, "End");
}

// With nothing stored, scene 4 gives 5, which can lie one past the chapter's last scene. A stored
// "70b" gives the index of "scene_70b".
int GlobalVariables::GetNextScene() {
  if (storyBook() == nullptr) return 0;
  const StoryScene* scene = storyBook()->GetCurrentScene();
  const int current = storyBook()->GetCurrentNumOfScene();
  if (scene == nullptr) return current + 1;
  const std::string key = NextSceneKey(scene->nameScene);
  if (!settings::Has(key)) return current + 1;
  const std::string value = settings::GetString(key);

  if (value != "Check") {
    const auto& scenes = storyBook()->GetCurrentChapter()->listStoryScene;
    for (std::size_t i = 0; i < scenes.size(); ++i) {
      if (scenes[i].nameScene == "scene_" + value) return static_cast<int>(i);
    }
    return static_cast<int>(scenes.size());  // no such scene here: the chapter ends
  }

  // "Check" defers the decision to a choice made at an earlier scene. The first rule for this
  // scene settles it.
  for (const CheckRule& rule : kCheckRules) {
    if (scene->nameScene != rule.scene) continue;
    const std::string earlierKey = NextSceneKey(rule.earlierScene);
    if (!settings::Has(earlierKey)) return current + 1;
    return settings::GetString(earlierKey) == rule.earlierChoice ? rule.ifChosen : rule.otherwise;
  }
  return current + 1;
}

int GlobalVariables::GetStartScene() {
  const StoryChapter* chapter = storyBook() != nullptr ? storyBook()->GetCurrentChapter() : nullptr;
  if (chapter == nullptr) return 0;
  for (const StartRule& rule : kStartRules) {
    if (chapter->name != rule.chapter) continue;
    const std::string key = NextSceneKey(rule.earlierScene);
    return settings::Has(key) && ChoiceMatches(rule, settings::GetString(key)) ? 1 : 0;
  }
  return 0;
}

}  // namespace game
