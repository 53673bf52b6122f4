#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class FileWatch;
class Text;
class World;
}  // namespace engine

namespace game {

// Live reload for authors (--watch): watches the folders of the world's resources and, when a
// story, scene, language, scene, prefab or animator file changes on disk, has the game take
// the change (StoryRestart.h). A file that no longer reads is one line on screen and in the
// log ("FILE:LINE: problem"), and the game goes on with what it had; the line goes once the
// file reads again. It lives on an object of its own that survives scene loads; it reads the
// watch between the other work of a frame, on the game's one thread.
class StoryWatch : public engine::Component {
 public:
  static constexpr const char* kObjectName = "StoryWatch";
  // The on-screen line: a canvas above every other, with a text at "Panel/Text".
  static constexpr const char* kLinePrefab = "Prefabs/StoryWatchLine";

  // Makes the object and starts watching; null, with a warning, when files cannot be watched.
  static StoryWatch* Begin(engine::World& world);

  // The files that do not read now, each with its line, latest last.
  const std::vector<std::pair<std::filesystem::path, std::string>>& Problems() const {
    return problems;
  }

  StoryWatch();
  ~StoryWatch() override;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // Takes the changes of these files at once (Update takes those the watch reports).
  void Take(const std::vector<std::filesystem::path>& files);

 private:
  void SetProblem(const std::filesystem::path& file, const std::string& problem);
  void ShowProblems();

  std::unique_ptr<engine::FileWatch> watch;
  std::vector<std::pair<std::filesystem::path, std::string>> problems;
  engine::Ref<engine::GameObject> line;
};

}  // namespace game
