#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/Arg.h"
#include "engine/base/Node.h"
#include "engine/base/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class World;
struct ComponentClass;

// Base of every component. The world calls the lifecycle hooks in the order written in
// DESIGN.md: Awake and OnEnable when the object is instantiated or its scene loaded (for a scene
// loaded at once every component is awake before any starts), Start before the first Update,
// then Update, AnimationUpdate and LateUpdate every frame while enabled and active; OnDisable
// and OnDestroy on the way out. Exceptions thrown from any hook are caught and logged by the
// world; the rest of that hook is skipped.
class Component : public std::enable_shared_from_this<Component> {
 public:
  Component() = default;
  // Copies make clones: the copy belongs to no object and starts its own life.
  Component(const Component& other)
      : std::enable_shared_from_this<Component>(),
        enabled(other.enabled),
        settings(other.settings) {}
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  GameObject& GetGameObject() const { return *owner; }
  Transform& GetTransform() const;
  World& GetWorld() const;
  const ComponentClass* Class() const { return klass; }
  std::string ClassName() const;
  // "ClassName on Path/To/Object", for log lines.
  std::string Describe() const;

  bool Enabled() const { return enabled; }
  void SetEnabled(bool on);
  bool IsActiveAndEnabled() const { return enabledNotified; }
  bool HasStarted() const { return started; }

  template <class T>
  T* GetComponent() const;
  template <class T>
  Ref<T> GetRef() {
    return Ref<T>(std::dynamic_pointer_cast<T>(shared_from_this()));
  }

  // Lifecycle hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  // Engine systems that must see the frame's input before any Update (the event dispatcher).
  virtual void EarlyUpdate() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void AnimationUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool paused) {}
  // Called once with the component's settings from a scene file, before Awake. The default
  // keeps them in Settings() for the component to read when it wakes.
  virtual void Configure(const Node& node) { settings = node; }
  const Node& Settings() const { return settings; }

  // Frame-spanning routines, by name. A new start of a name stops the one running under it.
  void StartRoutine(std::string name, Routine routine);
  void StopRoutine(std::string_view name);
  void StopAllRoutines();
  bool IsRoutineRunning(std::string_view name) const;

  // Delayed calls: the named operation (no argument) after that many seconds of game time.
  void Invoke(std::string operation, float seconds);
  // The same with code of its own, cancelled by name like the others.
  void InvokeAfter(std::string name, float seconds, std::function<void()> call);
  void CancelInvoke(std::string_view name = "");
  bool IsInvoking(std::string_view name) const;

  // Calls a registered operation of this component by name. False (with an error log line)
  // when the class has no such operation or the argument does not fit.
  bool CallOperation(std::string_view name, const Arg& arg = {});
  bool HasOperation(std::string_view name) const;

 private:
  friend class GameObject;
  friend class World;

  GameObject* owner = nullptr;
  const ComponentClass* klass = nullptr;
  bool enabled = true;
  bool awakened = false;
  bool enabledNotified = false;  // OnEnable seen without a matching OnDisable
  bool started = false;
  bool destroyed = false;
  size_t liveIndex = 0;
  Node settings;
};

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {
template <class T>
T* Component::GetComponent() const {
  return owner ? owner->GetComponent<T>() : nullptr;
}
}  // namespace engine
