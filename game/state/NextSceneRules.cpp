#include <string_view>

#include "engine/core/Log.h"
#include "game/state/GlobalVariables.h"
#include "game/state/SettingsAccess.h"
#include "game/state/SettingsKeys.h"
#include "game/story/StoryBook.h"

namespace game {

namespace {

std::string NextSceneKey(std::string_view sceneName) {
  return SettingsKeys::nextScene + std::string(sceneName);
}

// A scene whose stored value is "Check" goes on by what was chosen in an earlier scene.
struct CheckRule {
  std::string_view scene;
  std::string_view earlierScene;
  std::string_view earlierChoice;
  int ifChosen;
  int otherwise;
};

constexpr CheckRule kCheckRules[] = {
    {"scene_77", "scene_69", "70b", 1, 2},      {"scene_85", "scene_69", "70b", 6, 5},
    {"scene_93", "scene_69", "70b", 5, 4},      {"scene_115", "scene_112", "113a", 1, 2},
    {"scene_121", "scene_112", "113a", 2, 3},   {"scene_123", "scene_112", "113a", 5, 6},
};

// Chapters that start at their second scene when an earlier scene chose so.
struct StartRule {
  std::string_view chapter;
  std::string_view earlierScene;
  std::string_view earlierChoice;
};

constexpr StartRule kStartRules[] = {
    {"5", "scene_19", "19b"},  {"8", "scene_40", "41b"},   {"12", "scene_69", "70b"},
    {"14", "scene_69", "70b"}, {"16", "scene_69", "70b"},  {"18", "scene_107", "108b"},
};

bool ChoiceMatches(const StartRule& rule, const std::string& stored) {
  if (stored == rule.earlierChoice) return true;
  // Older versions compared chapter 18's branch with a leading blank; such a value still counts.
  return rule.chapter == "18" && stored == " 108b";
}

}  // namespace

void GlobalVariables::SetNextScene(const std::string& toScene) {
  const StoryScene* scene = storyBook != nullptr ? storyBook->GetCurrentScene() : nullptr;
  if (scene == nullptr) {
    engine::Log::Error("SetNextScene without a current scene: " + toScene);
    return;
  }
  settings::SaveString(NextSceneKey(scene->nameScene), toScene);
}

void GlobalVariables::SetFinished(const std::string& chapNumber) {
  settings::SaveString(SettingsKeys::finished + chapNumber, "End");
}

int GlobalVariables::GetNextScene() {
  if (storyBook == nullptr) return 0;
  const StoryScene* scene = storyBook->GetCurrentScene();
  const int current = storyBook->GetCurrentNumOfScene();
  if (scene == nullptr) return current + 1;
  const std::string key = NextSceneKey(scene->nameScene);
  if (!settings::Has(key)) return current + 1;
  const std::string value = settings::GetString(key);

  if (value != "Check") {
    const auto& scenes = storyBook->GetCurrentChapter()->listStoryScene;
    for (std::size_t i = 0; i < scenes.size(); ++i) {
      if (scenes[i].nameScene == "scene_" + value) return static_cast<int>(i);
    }
    return static_cast<int>(scenes.size());  // no such scene here: the chapter ends
  }

  for (const CheckRule& rule : kCheckRules) {
    if (scene->nameScene != rule.scene) continue;
    const std::string earlierKey = NextSceneKey(rule.earlierScene);
    if (!settings::Has(earlierKey)) return current + 1;
    return settings::GetString(earlierKey) == rule.earlierChoice ? rule.ifChosen : rule.otherwise;
  }
  return current + 1;
}

int GlobalVariables::GetStartScene() {
  const StoryChapter* chapter = storyBook != nullptr ? storyBook->GetCurrentChapter() : nullptr;
  if (chapter == nullptr) return 0;
  for (const StartRule& rule : kStartRules) {
    if (chapter->name != rule.chapter) continue;
    const std::string key = NextSceneKey(rule.earlierScene);
    return settings::Has(key) && ChoiceMatches(rule, settings::GetString(key)) ? 1 : 0;
  }
  return 0;
}

}  // namespace game
