#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {
class ComponentRegistry;
class Resources;
}  // namespace engine

namespace game {

// A file that changed on disk, as the game reads it: which resource it is and what kind.
struct ChangedFile {
  enum class Kind {
    Book,      // XML/StoryBook
    Scene,     // XML/<chapter>/<language>/<scene>
    Language,  // XML/Language/Language<code>
    Stage,     // Scenes/, Prefabs/ or Animators/: what engine scenes are built from
  };
  Kind kind = Kind::Scene;
  std::filesystem::path file;
  std::string resource;  // the resource path: no extension, '/' between folders
  // For a scene file: its chapter, language and scene name; for a language file its code.
  std::string chapter;
  std::string language;
  std::string scene;
};

// What the changed file is, or none when the game does not re-read it (a picture, a sound, a
// file below none of the folders, one that a folder laid over it hides).
std::optional<ChangedFile> ClassifyChange(const engine::Resources& resources,
                                          const std::filesystem::path& file);

// Reads the file as the game would and says why it no longer reads ("FILE:LINE: problem"), or
// empty when it reads. A deleted file is a problem too: the game goes on with what it had.
std::string ProblemOf(const engine::Resources& resources, const engine::ComponentRegistry& registry,
                      const ChangedFile& changed);

}  // namespace game
