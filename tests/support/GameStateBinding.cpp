#include "tests/support/GameStateBinding.h"

#include "game/state/GlobalVariables.h"
#include "game/story/StoryBook.h"

namespace testing_support {

namespace {

void ResetGameState() {
  using game::GlobalVariables;
  GlobalVariables::UseServices(nullptr, nullptr);
  GlobalVariables::UseTestSwitchCheck(nullptr);
  GlobalVariables::isFirstSceneLoaded = false;
  GlobalVariables::isNextScene = 0;
  GlobalVariables::isChoserAnima = 0;
  GlobalVariables::strAnimActor = "none";
  GlobalVariables::strMyName.clear();
  GlobalVariables::strMyLanguage.clear();
  GlobalVariables::strMyChlothes.clear();
  GlobalVariables::strMyHairstyle.clear();
  GlobalVariables::storyBook.reset();
  GlobalVariables::timeForScrollRefresh = 0.5f;
}

}  // namespace

GameStateBinding::GameStateBinding(const std::vector<std::filesystem::path>& resourceFolders)
    : store(engine::SettingsStore::InMemory()) {
  ResetGameState();
  for (const auto& folder : resourceFolders) resources.AddFolder(folder);
  game::GlobalVariables::UseServices(store.get(), &resources);
}

GameStateBinding::~GameStateBinding() { ResetGameState(); }

std::filesystem::path StoryFixture(std::string_view name) {
  return std::filesystem::path(AMOURETTE_FIXTURES_DIR) / "story" / name;
}

}  // namespace testing_support
