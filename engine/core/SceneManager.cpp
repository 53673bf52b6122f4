/*
 * Defers scene changes to the end of a frame. LoadScene only notes a name and LoadSceneAsync a
 * SceneLoad; EndOfFrame moves these forward and, once Ready agrees, calls Switch, which clears the
 * old objects, builds the new scene and tells the listeners. LoadImmediately goes straight to
 * Switch without asking Ready.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/base/Fault.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {
// A background load reaches its hold point within two frames: building a scene of ours is
// quick, but a loading screen must still see the progress move.
constexpr float kProgressPerFrame = 0.45f;
constexpr float kHeldProgress = 0.9f;
}  // namespace

int SceneManager::BuildIndexOf(const std::string& name) const {
  auto it = std::find(buildList.begin(), buildList.end(), name);
  return it == buildList.end() ? -1 : static_cast<int>(it - buildList.begin());
}

void SceneManager::LoadScene(const std::string& name) { pendingName = name; }

void SceneManager::LoadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList.size())) {
    Log::Error("LoadScene: no scene with build number " + std::to_string(buildIndex));
    return;
  }
  pendingName = buildList[buildIndex];
}

std::shared_ptr<SceneLoad> SceneManager::LoadSceneAsync(const std::string& name) {
  auto load = std::make_shared<SceneLoad>();
  load->sceneName = name;
  activeLoad = load;
  return load;
}

int SceneManager::AddLoadedListener(std::function<void(const SceneInfo&)> listener) {
  int id = nextListener++;
  listeners[id] = std::move(listener);
  return id;
}

void SceneManager::RemoveLoadedListener(int id) { listeners.erase(id); }

bool SceneManager::LoadImmediately(const std::string& name) {
  World::Scope entered(world);
  return Switch(name);
}

void SceneManager::EndOfFrame() {
  if (!pendingName.empty() && Ready(pendingName)) {
    // Taken out before the switch, so a LoadScene made by a listener is kept for the next frame's
    // end.
    std::string name = std::move(pendingName);
    pendingName.clear();
    Switch(name);
  }
  if (activeLoad) {
    std::shared_ptr<SceneLoad> load = activeLoad;
    // Progress goes 0, 0.45, 0.9, one step a call, so a load can switch on the third call at the
    // earliest.
    if (load->progress < kHeldProgress) {
      load->progress = std::min(kHeldProgress, load->progress + kProgressPerFrame);
    } else if (load->allowActivation && Ready(load->sceneName)) {
      // Let go before the switch, so that a background load started by a listener is not dropped
      // here.
      activeLoad.reset();
      Switch(load->sceneName);
      load->progress = 1;
      load->done = true;
    }
  }
}

bool SceneManager::Switch(const std::string& name) {
  // Checked before anything is destroyed: an unknown name leaves the current scene standing.
  if (!source || !source->Has(name)) {
    Log::Error("Scene '" + name + "' couldn't be loaded: no scene of that name");
    return false;
  }
  world.DestroySceneObjects();
  active = {name, BuildIndexOf(name)};
  world.BeginBatch();
  Guarded("Loading scene " + name, [&] { source->Build(world, name); });
  world.EndBatch();
  world.MarkChanged();
  // Listeners may add or remove others while they run; one removed in this round still gets its
  // call.
  auto copy = listeners;
  for (auto& entry : copy) Guarded("Scene loaded listener", [&] { entry.second(active); });
  return true;
}

}  // namespace engine
