#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace testing_support {

// A component that writes every callback it gets into a shared journal as "name:Callback".
class Probe : public engine::Component {
 public:
  std::vector<std::string>* journal = nullptr;
  std::string label = "probe";
  bool throwInUpdate = false;
  int updates = 0;

  void Note(const std::string& what) {
    if (journal) journal->push_back(label + ":" + what);
  }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    ++updates;
    if (throwInUpdate) throw std::runtime_error("probe failed");
    Note("Update");
  }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }

  void Ping() { Note("Ping"); }
  void Count(int n) { Note("Count " + std::to_string(n)); }
  void Say(const std::string& s) { Note("Say " + s); }
};

// Registers Probe (with operations Ping, Count, Say) in a world's registry.
void RegisterProbe(engine::World& world);

}  // namespace testing_support
