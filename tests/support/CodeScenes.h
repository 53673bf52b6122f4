#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

namespace testing_support {

// Scenes built by test code: each name maps to a function that creates the scene's objects.
class CodeScenes : public engine::SceneSource {
 public:
  using Builder = std::function<void(engine::World&)>;

  CodeScenes& Add(std::string name, Builder build) {
    scenes[std::move(name)] = std::move(build);
    return *this;
  }
  bool Has(const std::string& name) const override { return scenes.count(name) > 0; }
  bool Build(engine::World& world, const std::string& name) override {
    scenes.at(name)(world);
    return true;
  }

 private:
  std::map<std::string, Builder> scenes;
};

}  // namespace testing_support
