/*
 * Assembles a world that can run the game's own scenes. The constructor puts the built-in
 * resources beneath the caller's overlays, attaches the recording native side and makes scenes
 * load from those resources, all before Start loads one.
 */
#include "tests/support/GameWorld.h"

#include <gtest/gtest.h>

#include "engine/scene/ResourceScenes.h"
#include "tests/support/NativeCalls.h"

namespace testing_support {
namespace {

// The built-in folder goes first because later folders win.
std::vector<std::filesystem::path> WithBuiltIn(const std::vector<std::filesystem::path>& overlays) {
  std::vector<std::filesystem::path> folders{AMOURETTE_RESOURCES_DIR};
  folders.insert(folders.end(), overlays.begin(), overlays.end());
  return folders;
}

}  // namespace

GameWorld::GameWorld(const std::vector<std::filesystem::path>& overlays)
    : binding(WithBuiltIn(overlays)) {
  world.GetPlatform().SetNativeSide(native);
  engine::UseResourceScenes(world, resources);
}

bool GameWorld::Start(const std::string& scene) { return world.Scenes().LoadImmediately(scene); }

// A missing object is recorded as a test failure, but the test runs on, so the caller still gets
// null and must not use it unchecked.
engine::GameObject* GameWorld::Object(const std::string& path) {
  engine::GameObject* found = world.Find(path, true);
  if (found == nullptr) ADD_FAILURE() << "no object " << path << " in " << ActiveScene();
  return found;
}

std::vector<std::string> GameWorld::NativeCalls() const { return DescribeCalls(*native); }

std::string GameWorld::ErrorsText() const {
  std::string out;
  for (const std::string& e : log.Errors()) out += e + "\n";
  return out;
}

std::filesystem::path Fixture(const std::string& relative) {
  return std::filesystem::path(AMOURETTE_FIXTURES_DIR) / relative;
}

}  // namespace testing_support
