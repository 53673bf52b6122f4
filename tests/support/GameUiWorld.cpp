/*
 * Builds interface objects and animated panels in a test world. Each object gets a rectangle
 * transform, and a panel is such an object with an Animator playing the one controller all panels
 * share.
 */
#include "tests/support/GameUiWorld.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/anim/ControllerParser.h"

namespace testing_support {

// The file is read and parsed on the first call only, and later calls return the same pointer.
// Parse errors are therefore reported once, as failures of whichever test asked first.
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

GameUiWorld::GameUiWorld(const std::vector<std::filesystem::path>& resourceFolders)
    : binding(resourceFolders) {}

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

}  // namespace testing_support
