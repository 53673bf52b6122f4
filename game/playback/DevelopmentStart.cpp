#include "game/playback/DevelopmentStart.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/scene/ResourceScenes.h"
#include "engine/storage/Resources.h"
#include "game/localisation/LanguageManager.h"
#include "game/state/GlobalVariables.h"
#include "game/story/StoryBook.h"

namespace game {
namespace {

// What the loading scene puts in place for the whole run; it includes the same prefab.
constexpr const char* kRunLongPrefab = "Prefabs/RunLongObjects";

void MakeRunLongObjects(engine::World& world) {
  auto* scenes = dynamic_cast<engine::ResourceScenes*>(world.Scenes().Source());
  const engine::Resources* resources = world.GetResources();
  if (scenes == nullptr || resources == nullptr) return;
  if (!resources->Exists(kRunLongPrefab)) {
    engine::Log::Warning(std::string("--chapter: no ") + kRunLongPrefab +
                         "; the run goes without the service client and the sound manager");
    return;
  }
  world.BeginBatch();
  scenes->InstantiatePrefab(world, kRunLongPrefab, nullptr);
  world.EndBatch();
}

bool IsStoryChapter(const StoryChapter& chapter) {
  return chapter.state != ChapterStatus::End && chapter.state != ChapterStatus::Promotion;
}

}  // namespace

ChapterStart OpenChapterForDevelopment(engine::World& world, int chapterNumber) {
  engine::World::Scope entered(world);
  const std::string what = "--chapter " + std::to_string(chapterNumber);
  GlobalVariables::SetStoryBook();
  // The start-up scenes would apply the restored language: the text box and the choice
  // panels shape Arabic and Farsi by it, and the end-of-chapter menu shows its texts.
  LanguageManager::chosenLanguage() = GlobalVariables::strMyLanguage();
  LanguageManager::RefreshTexts(world);
  StoryBook* book = GlobalVariables::storyBook().get();
  const int index = chapterNumber - 1;
  if (book == nullptr || index < 0 || index >= static_cast<int>(book->listChapter.size()) ||
      !IsStoryChapter(book->listChapter[static_cast<size_t>(index)])) {
    engine::Log::Error(what + ": the story has no chapter " + std::to_string(chapterNumber) +
                       " to play");
    return ChapterStart::NoSuchChapter;
  }
  const StoryChapter& chapter = book->listChapter[static_cast<size_t>(index)];
  if (chapter.listStoryScene.empty()) {
    engine::Log::Error(what + ": chapter " + chapter.name + " has no scenes");
    return ChapterStart::NoScenes;
  }
  engine::Log::Info(what + ": chapter " + chapter.name + " (" +
                    GlobalEnum::GetEnumName(chapter.state) + ") opened for development");

  MakeRunLongObjects(world);
  // The main menu has been passed through, as far as the scenes ahead can tell.
  GlobalVariables::isFirstSceneLoaded() = true;
  // The entry's press: the chapter starts at its beginning unless it is the one being read.
  GlobalVariables::SetChapterStory(index);
  StoryScene* scene = book->GetCurrentScene();
  if (scene == nullptr) {
    engine::Log::Error(what + ": no story scene at the reading position");
    return ChapterStart::NoScene;
  }
  engine::Log::Info("Application.LoadLevel - " + scene->nameScene);
  return world.Scenes().LoadImmediately(scene->nameScene) ? ChapterStart::Opened
                                                          : ChapterStart::NoScene;
}

}  // namespace game
