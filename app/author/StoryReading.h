#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/story/StoryBook.h"

namespace engine {
class Resources;
}

namespace game::author {

// The built-in resources with the author's folder laid over them, the story kept together as
// the game keeps it.
std::shared_ptr<engine::Resources> StoryResources(
    const std::filesystem::path& builtin, const std::optional<std::filesystem::path>& overlay);

// The book and every scene of it in one language, as the game would read them.
struct ReadStory {
  StoryBook book;
  std::vector<int> chapters;         // indices of the story chapters (not the end, not promotions)
  std::vector<std::string> missing;  // scenes without a file in the language, in book order
  bool bookReads = true;             // the book read to its end
  bool scenesRead = true;            // every scene file there is read to its end

  bool Missing(const std::string& scene) const;
};

// Reads in a quiet world of its own: the checker is the place for the reader's complaints.
// Nothing when the resources hold no story book.
std::optional<ReadStory> ReadStoryIn(const std::shared_ptr<engine::Resources>& resources,
                                     const std::string& language);

}  // namespace game::author
