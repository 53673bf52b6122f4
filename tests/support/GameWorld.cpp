#include "tests/support/GameWorld.h"

#include <gtest/gtest.h>

#include "engine/EngineComponents.h"
#include "engine/host/TapAim.h"
#include "engine/scene/ResourceScenes.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/HitTest.h"
#include "game/GameComponents.h"
#include "game/serviceclient/TarqestoCMS.h"
#include "tests/support/NativeCalls.h"

namespace testing_support {
namespace {

std::vector<std::filesystem::path> WithBuiltIn(const std::vector<std::filesystem::path>& overlays) {
  std::vector<std::filesystem::path> folders{AMOURETTE_RESOURCES_DIR};
  folders.insert(folders.end(), overlays.begin(), overlays.end());
  return folders;
}

void ResetClassState() {
  game::TarqestoCMS::instance.Reset();
  game::TarqestoCMS::cmsReady = false;
  game::TarqestoCMS::bannerReady = false;
  game::TarqestoCMS::OnStartAdFinished.Clear();
  game::TarqestoCMS::OnStartAdReady.Clear();
}

}  // namespace

GameWorld::GameWorld(const std::vector<std::filesystem::path>& overlays)
    : binding(WithBuiltIn(overlays)) {
  ResetClassState();
  for (const auto& folder : WithBuiltIn(overlays)) resources->AddFolder(folder);
  world.SetResources(resources);
  world.GetPlatform().SetNativeSide(native);
  engine::RegisterEngineComponents(world.Registry());
  game::RegisterGameComponents(world.Registry());
  engine::UseResourceScenes(world, resources);
}

GameWorld::~GameWorld() { ResetClassState(); }

void GameWorld::Frames(int n) {
  for (int i = 0; i < n; ++i) world.Step(kFrame);
}

void GameWorld::Seconds(double seconds) {
  double end = world.Time() + seconds - 1e-9;
  while (world.Time() < end) world.Step(kFrame);
}

bool GameWorld::Start(const std::string& scene) { return world.Scenes().LoadImmediately(scene); }

engine::GameObject* GameWorld::Object(const std::string& path) {
  engine::GameObject* found = world.Find(path, true);
  if (found == nullptr) ADD_FAILURE() << "no object " << path << " in " << ActiveScene();
  return found;
}

bool GameWorld::Tap(const std::string& path) {
  engine::TapAim aim = engine::AimAtPath(world, path);
  if (aim.object == nullptr) return false;
  // A finger goes where the button shows: its middle, or else the first visible spot of it.
  std::vector<engine::UiElement> elements = engine::CollectUiElements(world);
  auto reaches = [&](engine::Vec2 p) {
    return engine::HitTest(elements, p).pressTarget == aim.object;
  };
  engine::Vec2 point = aim.point;
  if (!reaches(point)) {
    engine::Rect area;
    for (const engine::UiElement& e : elements)
      if (e.object == aim.object) area = e.rect;
    constexpr int kGrid = 8;
    bool found = false;
    for (int i = 0; i < kGrid * kGrid && !found; ++i) {
      engine::Vec2 p{area.x + area.width * (static_cast<float>(i % kGrid) + 0.5f) / kGrid,
                     area.y + area.height * (static_cast<float>(i / kGrid) + 0.5f) / kGrid};
      if (reaches(p)) {
        point = p;
        found = true;
      }
    }
    if (!found) return false;
  }
  world.GetInput().QueuePointer({engine::PointerEvent::Kind::Down, point});
  world.GetInput().QueuePointer({engine::PointerEvent::Kind::Up, point});
  Frames(1);
  return true;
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
