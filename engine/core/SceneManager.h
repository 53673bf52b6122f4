#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class World;

// Where scenes come from: the scene files of the resources, or a test's own builder.
class SceneSource {
 public:
  virtual ~SceneSource() = default;
  virtual bool Has(const std::string& name) const = 0;
  // Creates the scene's objects in the world (the world wakes them afterwards).
  virtual bool Build(World& world, const std::string& name) = 0;
  // The pictures the scene's images show ("Backgrounds/Menu"), so that a host can read them
  // while the scene loads in the background. Empty when the source cannot tell.
  virtual std::vector<std::string> PicturesOf(const std::string& name) const {
    (void)name;
    return {};
  }
};

struct SceneInfo {
  std::string name;
  int buildIndex = -1;
  bool operator==(const SceneInfo&) const = default;
};

// A load running in the background: progress climbs to 0.9 and holds there until activation
// is allowed; the switch then happens at the end of a frame and the load is done.
class SceneLoad {
 public:
  float Progress() const { return progress; }
  bool IsDone() const { return done; }
  bool AllowSceneActivation() const { return allowActivation; }
  void SetAllowSceneActivation(bool allow) { allowActivation = allow; }
  const std::string& SceneName() const { return sceneName; }

 private:
  friend class SceneManager;
  std::string sceneName;
  float progress = 0;
  bool done = false;
  bool allowActivation = true;
};

// Loads scenes by name or build number at the end of the frame, replacing every object that
// does not survive scene loads, and tells listeners when a scene has been loaded.
class SceneManager {
 public:
  explicit SceneManager(World& world) : world(world) {}

  void SetSource(std::shared_ptr<SceneSource> s) { source = std::move(s); }
  SceneSource* Source() const { return source.get(); }
  // Build numbers: the position of each name in this list.
  void SetBuildList(std::vector<std::string> names) { buildList = std::move(names); }
  const std::vector<std::string>& BuildList() const { return buildList; }
  int BuildIndexOf(const std::string& name) const;

  void LoadScene(const std::string& name);
  void LoadScene(int buildIndex);
  std::shared_ptr<SceneLoad> LoadSceneAsync(const std::string& name);
  bool IsLoadPending() const { return !pendingName.empty() || activeLoad != nullptr; }
  // The scene loading in the background, or empty.
  std::string BackgroundLoadName() const { return activeLoad ? activeLoad->sceneName : ""; }

  const SceneInfo& ActiveScene() const { return active; }
  const std::string& ActiveSceneName() const { return active.name; }
  int ActiveSceneBuildIndex() const { return active.buildIndex; }

  int AddLoadedListener(std::function<void(const SceneInfo&)> listener);
  void RemoveLoadedListener(int id);

  // A host whose resources arrive while the game runs (the browser's) says here which scenes
  // can be built whole yet. A load of a scene that cannot stays due, and is asked about again
  // at the end of every frame; a background load holds at 0.9 meanwhile. Unset: every scene.
  void SetReadyCheck(std::function<bool(const std::string&)> check) { ready = std::move(check); }

  // World side: advances a background load and switches scene when one is due.
  void EndOfFrame();
  // Builds a scene at once (hosts call this before the first frame).
  bool LoadImmediately(const std::string& name);

 private:
  bool Switch(const std::string& name);
  bool Ready(const std::string& name) const { return !ready || ready(name); }

  World& world;
  std::shared_ptr<SceneSource> source;
  std::vector<std::string> buildList;
  SceneInfo active;
  std::string pendingName;
  std::shared_ptr<SceneLoad> activeLoad;
  std::function<bool(const std::string&)> ready;
  std::map<int, std::function<void(const SceneInfo&)>> listeners;
  int nextListener = 1;
};

}  // namespace engine
