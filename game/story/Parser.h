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
// The game's reads log what goes wrong and go on; the others report whether the file was read
// to its end and take an optional problem collector, for tools that check a story. The values
// of the read in progress belong to the current world.
class Parser {
 public:
  // The scene being read (last read, once done).
  struct Values {
    std::string sceneName;  // scene name without "scene_"
    std::int32_t storyItemNum = 0;
    std::int32_t test_sceneNumWord = 0;
  };
  static Values& Current();
  static std::string& sceneName() { return Current().sceneName; }
  static std::int32_t& storyItemNum() { return Current().storyItemNum; }
  static std::int32_t& test_sceneNumWord() { return Current().test_sceneNumWord; }

  static constexpr std::string_view kBookPath = "XML/StoryBook";

  // The saved state of the chapter at an index, or -1 when none is saved.
  using SavedChapterStatus = std::function<int(int index)>;

  // The game's reads: without resources, an error log line and nothing read.
  static void ReadXMLBook(StoryBook& book, const engine::Resources* resources,
                          const SavedChapterStatus& savedStatus);
  static void ReadXMLScene(StoryScene& tempScene, const engine::Resources* resources,
                           std::string_view language);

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
