#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Scheduler.h"
#include "engine/core/WorldState.h"
#include "engine/platform/Platform.h"

namespace engine {

class Resources;
class SettingsStore;

// The one world: the object tree of the active scene and of the objects that survive scene
// loads, the clock, input, routines, scenes and the services of the machine. A host builds
// one and drives it frame by frame with Step(); nothing in it reads a clock of its own.
//
// The frame, in this order:
//   1. deliver queued native callbacks; read input (EarlyUpdate hooks see it)
//   2. start components that have not started
//   3. Update; then resume routines whose wait is over and run due delayed calls
//   4. AnimationUpdate (animators; their events fire here)
//   5. LateUpdate
//   6. draw (the host's draw hook)
//   7. resume routines waiting for the end of the frame
//   8. destroy what was destroyed during the frame; switch scene if a load is due
class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  ComponentRegistry& Registry() { return registry; }

  // The game's class-level values of this world.
  WorldState& State() { return state; }

  // The world whose code runs now: the one being stepped or called into (every way the
  // engine calls game code enters its world first), or else the one made last. Class-level
  // operations of the game reach their values through it. Throws when there is no world.
  static World& Current();
  static World* CurrentOrNull();
  // Enters a world for as long as the scope lives: hosts around their set-up, tests that run
  // two worlds side by side.
  class Scope {
   public:
    explicit Scope(World& world);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    World* previous;
  };

  // Objects.
  GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
  // Clones original with its subtree and components (copies of their current state) and wakes
  // the clone. Its top is named original's name + "(Clone)" and goes under parent as its last
  // child, keeping original's local values, or with worldPositionStays original's world
  // position and rotation.
  GameObject* Instantiate(GameObject& original, GameObject* parent = nullptr,
                          bool worldPositionStays = false);
  // Finds by path from the top ("Canvas/Panel/Talk"); hidden objects only when asked.
  GameObject* Find(std::string_view path, bool includeHidden = false) const;
  // An object reference as scene files write it: "./A/B" below from, "../A" beside it (each
  // "../" goes one level up), anything else a path from the top; hidden objects included.
  GameObject* ResolvePath(const GameObject& from, std::string_view ref) const;
  // Every object (hidden ones when asked) with this tag, in tree order.
  std::vector<GameObject*> FindWithTag(std::string_view tag, bool includeHidden = false) const;
  std::vector<GameObject*> Roots() const;
  void Destroy(GameObject* object);
  void Destroy(Component* component);
  // The object (moved to the top of the tree if it is not) survives scene loads.
  void DontDestroyOnLoad(GameObject* object);
  bool IsPersistent(const GameObject& object) const;

  // Scene loads create all objects between these, then wake them all.
  void BeginBatch();
  void EndBatch();

  // Runs one frame of dt seconds.
  void Step(double dt);
  double Time() const { return time; }
  float DeltaTime() const { return deltaTime; }
  long FrameCount() const { return frame; }
  // Bumped whenever something a renderer might show could have changed.
  unsigned ChangeCount() const { return changes; }
  void MarkChanged() { ++changes; }

  Input& GetInput() { return input; }
  Scheduler& GetScheduler() { return scheduler; }
  SceneManager& Scenes() { return scenes; }
  Platform& GetPlatform() { return platform; }

  void SetResources(std::shared_ptr<Resources> r) { resources = std::move(r); }
  Resources* GetResources() const { return resources.get(); }
  void SetSettings(std::shared_ptr<SettingsStore> s) { settings = std::move(s); }
  SettingsStore* GetSettings() const { return settings.get(); }

  // A callback from the native side: at the start of the next frame, the object with this
  // name gets the named message with the text.
  void QueueNativeCallback(std::string objectName, std::string method, std::string text);
  // The application goes to the background (true) or comes back (false).
  void SetApplicationPaused(bool paused);
  bool ApplicationPaused() const { return paused; }

  void SetDrawHook(std::function<void(World&)> hook) { drawHook = std::move(hook); }

  // Engine side: called by GameObject and Component.
  void ComponentAdded(Component& c);
  void ObjectActivated(GameObject& o);
  void ObjectDeactivated(GameObject& o);
  void Wake(Component& c);
  void Sleep(Component& c);
  bool InBatch() const { return batchDepth > 0; }

 private:
  struct NativeCallback {
    std::string objectName, method, text;
  };

  void DeliverNativeCallbacks();
  void StartPending();
  template <class Hook>
  void RunPhase(const char* phase, Hook hook);
  void DestroyNow(GameObject& object);
  void DestroyComponentNow(Component& c);
  void FinishDestroys();
  void RemoveRoot(GameObject& object);
  std::shared_ptr<GameObject> CloneTree(const GameObject& original, GameObject* parent);
  void WakeTree(GameObject& o);
  friend class SceneManager;
  friend class GameObject;
  void DestroySceneObjects();

  ComponentRegistry registry;
  WorldState state;
  Input input;
  Scheduler scheduler;
  SceneManager scenes{*this};
  Platform platform;
  std::shared_ptr<Resources> resources;
  std::shared_ptr<SettingsStore> settings;

  std::vector<std::shared_ptr<GameObject>> roots;
  std::vector<Component*> live;  // every component, in creation order; null once destroyed
  std::vector<std::weak_ptr<GameObject>> pendingDestroy;
  std::vector<std::weak_ptr<Component>> pendingComponentDestroy;
  std::vector<Component*> batchCreated;
  std::vector<NativeCallback> nativeCallbacks;
  std::function<void(World&)> drawHook;
  int batchDepth = 0;
  double time = 0;
  float deltaTime = 0;
  long frame = 0;
  unsigned changes = 0;
  bool paused = false;
};

}  // namespace engine
