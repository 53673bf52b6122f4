#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "game/story/StoryProblems.h"

namespace engine {
class Resources;
}

namespace game {

class StoryBook;
struct StoryScene;

// Reads the story files: the book file (chapters, their scenes, the actors) and one file per
// scene and language (the scene's story items). Problems in a file stop its read with an
// error log line naming the file and the line; what was read before stays.
//
// The short forms serve the game and read through the game state's bound resources; the long
// forms take their sources and an optional problem collector, for tools that check a story.
class Parser {
 public:
  // The scene being read (last read, once done).
  static std::string sceneName;  // scene name without "scene_"
  static std::int32_t storyItemNum;
  static std::int32_t test_sceneNumWord;

  static constexpr std::string_view kBookPath = "XML/StoryBook";

  // The saved state of the chapter at an index, or -1 when none is saved.
  using SavedChapterStatus = std::function<int(int index)>;

  // Into the game state's story book, with the saved chapter states of the settings store.
  static void ReadXMLBook();
  // In the player's language.
  static void ReadXMLScene(StoryScene& tempScene);

  // True when the file was read to its end.
  static bool ReadBook(StoryBook& book, const engine::Resources& resources,
                       const SavedChapterStatus& savedStatus, StoryProblems* problems = nullptr);
  static bool ReadBookText(StoryBook& book, std::string_view text, std::string_view path,
                           const SavedChapterStatus& savedStatus,
                           StoryProblems* problems = nullptr);
  static bool ReadScene(StoryScene& scene, const engine::Resources& resources,
                        std::string_view language, StoryProblems* problems = nullptr);
  static bool ReadSceneText(StoryScene& scene, std::string_view text, std::string_view path,
                            StoryProblems* problems = nullptr);

  // "XML/" + chapter name + "/" + language code + "/" + scene name.
  static std::string ScenePath(const StoryScene& scene, std::string_view language);
  // The rough word count authors see after a scene is read.
  static int CountWords(std::string_view text);

 private:
  // False when the scene already holds items and must not be read again.
  static bool BeginScene(const StoryScene& scene);
  static bool ReadSceneItems(StoryScene& scene, std::string_view text, std::string_view path,
                             StoryProblems* problems);
};

}  // namespace game
