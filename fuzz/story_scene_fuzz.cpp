// A story scene file comes from a folder an author lays over the built-in one, and it is built
// with every real component, the game's own among them: the input is the first chapter's first
// scene file, laid over the game's cooked resources (AMOURETTE_RESOURCES_DIR), which the game
// opens as `--chapter 1` does, plays for a while and taps at.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/EngineComponents.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/host/RecordingNativeSide.h"
#include "engine/scene/ResourceScenes.h"
#include "engine/storage/Resources.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/DrawList.h"
#include "game/GameComponents.h"
#include "game/playback/DevelopmentStart.h"

namespace {

namespace fs = std::filesystem;

// The author's folder the input is written into, and the resources it is laid over.
struct Setup {
  fs::path overlay;
  std::shared_ptr<engine::Resources> resources;
};

const Setup& TheSetup() {
  static const Setup setup = [] {
    Setup s;
    const char* builtIn = std::getenv("AMOURETTE_RESOURCES_DIR");
    if (builtIn == nullptr || !fs::is_directory(fs::path(builtIn) / "Scenes")) {
      std::fprintf(stderr, "story_scene_fuzz: set AMOURETTE_RESOURCES_DIR to cooked resources\n");
      std::abort();
    }
    std::string pattern = (fs::temp_directory_path() / "story-scene-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    s.overlay = pattern;
    fs::create_directories(s.overlay / "Scenes");
    std::atexit([] { fs::remove_all(TheSetup().overlay); });
    s.resources = std::make_shared<engine::Resources>();
    s.resources->AddFolder(builtIn);
    s.resources->AddFolder(s.overlay);
    return s;
  }();
  return setup;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  static const bool quiet = (engine::Log::SetStandardErrorEnabled(false), true);
  (void)quiet;
  const Setup& setup = TheSetup();
  std::ofstream(setup.overlay / "Scenes/scene_1.scene", std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  engine::World world;
  engine::RegisterEngineComponents(world.Registry());
  game::RegisterGameComponents(world.Registry());
  world.SetResources(setup.resources);
  world.SetSettings(engine::SettingsStore::InMemory());
  world.GetPlatform().SetNativeSide(std::make_shared<engine::RecordingNativeSide>());
  engine::UseResourceScenes(world, setup.resources);
  if (!game::StartInChapter(world, 1)) return 0;

  // A player's fingers, on buttons the input's bytes choose, between frames.
  size_t at = 0;
  for (int frame = 0; frame < 48; ++frame) {
    if (frame % 12 == 11 && size > 0) {
      std::vector<engine::UiElement> elements = engine::CollectUiElements(world);
      std::vector<const engine::UiElement*> buttons;
      for (const engine::UiElement& e : elements)
        if (e.button != nullptr && e.onScreen) buttons.push_back(&e);
      if (!buttons.empty()) {
        const engine::Vec2 point = buttons[data[at++ % size] % buttons.size()]->rect.Center();
        world.GetInput().QueuePointer({engine::PointerEvent::Kind::Down, point});
        world.GetInput().QueuePointer({engine::PointerEvent::Kind::Up, point});
      }
    }
    world.Step(1.0 / 30);
  }
  setup.resources->UnloadUnused();
  return 0;
}
