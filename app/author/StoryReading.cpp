/*
 * Stacks the resource folders and reads a whole story out of them. ReadStoryIn reads the book
 * first, because its chapters list the scenes to look for, and then fills those scenes in place
 * inside the book. A failed read clears a flag and the loop goes on, so the result can be partial
 * and callers have to look at the flags.
 */
#include "app/author/StoryReading.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/storage/Resources.h"
#include "game/story/Parser.h"
#include "game/story/StoryFolder.h"

namespace game::author {

std::shared_ptr<engine::Resources> StoryResources(
    const std::filesystem::path& builtin, const std::optional<std::filesystem::path>& overlay) {
  auto resources = std::make_shared<engine::Resources>();
  resources->AddFolder(builtin);
  if (overlay) resources->AddFolder(*overlay);
  // Comes after both folders are added, so that it sees the overlay too.
  KeepStoryTogether(*resources);
  return resources;
}

bool ReadStory::Missing(const std::string& scene) const {
  return std::find(missing.begin(), missing.end(), scene) != missing.end();
}

std::optional<ReadStory> ReadStoryIn(const std::shared_ptr<engine::Resources>& resources,
                                     const std::string& language) {
  engine::LogCapture quiet;
  engine::World world;
  world.SetResources(resources);
  engine::World::Scope entered(world);
  if (!resources->FindText(Parser::kBookPath)) return std::nullopt;
  ReadStory story;
  story.bookReads = Parser::ReadBook(story.book, *resources, [](int) { return -1; });
  for (size_t c = 0; c < story.book.listChapter.size(); ++c) {
    StoryChapter& chapter = story.book.listChapter[c];
    if (chapter.state == ChapterStatus::End || chapter.state == ChapterStatus::Promotion) continue;
    // The index counts skipped entries as well, so it can be used directly on book.listChapter.
    story.chapters.push_back(static_cast<int>(c));
    for (StoryScene& scene : chapter.listStoryScene) {
      // Asked before reading, so that an absent file lands in missing and leaves scenesRead alone.
      if (!resources->FindText(Parser::ScenePath(scene, language))) {
        story.missing.push_back(scene.nameScene);
        continue;
      }
      if (!Parser::ReadScene(scene, *resources, language)) story.scenesRead = false;
    }
  }
  return story;
}

}  // namespace game::author
