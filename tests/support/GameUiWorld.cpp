#include "tests/support/GameUiWorld.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/EngineComponents.h"
#include "engine/anim/ControllerParser.h"
#include "game/GameComponents.h"

namespace testing_support {

std::shared_ptr<const engine::AnimatorController> PanelController() {
  static std::shared_ptr<const engine::AnimatorController> shared = [] {
    std::ifstream file(std::string(AMOURETTE_SOURCE_DIR) + "/assets/animators/PanelScale.xml");
    std::stringstream text;
    text << file.rdbuf();
    engine::ControllerParse parsed =
        engine::ParseAnimatorController(text.str(), "Animators/PanelScale");
    for (const std::string& e : parsed.errors) ADD_FAILURE() << e;
    return parsed.controller;
  }();
  return shared;
}

GameUiWorld::GameUiWorld() {
  engine::RegisterEngineComponents(world.Registry());
  game::RegisterGameComponents(world.Registry());
}

engine::GameObject* GameUiWorld::Object(const std::string& name, engine::GameObject* parent) {
  engine::GameObject* o = world.CreateObject(name, parent);
  o->GetTransform().MakeRect();
  return o;
}

engine::Animator* GameUiWorld::Panel(const std::string& name, engine::GameObject* parent) {
  auto* animator = Object(name, parent)->AddComponent<engine::Animator>();
  animator->SetController(PanelController());
  return animator;
}

void GameUiWorld::Frames(int n, double dt) {
  for (int i = 0; i < n; ++i) world.Step(dt);
}

void GameUiWorld::Seconds(double seconds, double dt) {
  double end = world.Time() + seconds - 1e-9;
  while (world.Time() < end) world.Step(dt);
}

}  // namespace testing_support
