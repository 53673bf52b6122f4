#pragma once

#include <memory>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/host/RecordingNativeSide.h"
#include "game/GameComponents.h"
#include "game/chapters/NotificationLogic.h"
#include "game/serviceclient/TarqestoCMS.h"
#include "game/shell/InternetManager.h"
#include "game/state/GlobalVariables.h"
#include "tests/support/CodeScenes.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/GameStateBinding.h"
#include "tests/support/NativeCalls.h"

namespace game::testing {

// Stands in for the scene controller on "Canvas": counts the chapter list refreshes.
struct ChapterListCounter : engine::Component {
  int refreshes = 0;
  void RefreshChapterInterface() { ++refreshes; }
};

// A world with the game's classes, the base story, a recording native side that takes the
// game's methods, and scenes made in code.
class ServiceClientWorld {
 public:
  ServiceClientWorld() : binding({testing_support::StoryFixture("base")}) {
    world.Registry().Register<ChapterListCounter>(
        "ChapterListCounter", [](engine::ClassBuilder<ChapterListCounter>& c) {
          c.Op("RefreshChapterInterface", &ChapterListCounter::RefreshChapterInterface);
        });
    world.GetPlatform().SetNativeSide(native);
    world.Scenes().SetSource(scenes);
  }

  // A client object as a scene file gives it: the client and the chapter timers.
  static engine::GameObject* AddClient(engine::World& w, const std::string& objectName,
                                       bool transfer) {
    engine::GameObject* o = w.CreateObject(objectName);
    engine::Node settings;
    settings.Set("transferObjectsBetweenScenes", transfer ? "true" : "false");
    o->AddComponent("TarqestoCMS")->Configure(settings);
    o->AddComponent("NotificationLogic");
    return o;
  }
  static ChapterListCounter* AddCanvas(engine::World& w) {
    return static_cast<ChapterListCounter*>(
        w.CreateObject("Canvas")->AddComponent("ChapterListCounter"));
  }

  void Frame() { driver.Frames(1); }
  void Load(const std::string& scene) {
    world.Scenes().LoadScene(scene);
    Frame();
  }
  void Callback(const std::string& method, const std::string& text) {
    world.QueueNativeCallback("TarqestoCMS", method, text);
    Frame();
  }
  TarqestoCMS& Client() { return *TarqestoCMS::Instance(world); }

  // The native calls since the last ClearNative, described.
  std::vector<std::string> NativeCalls() const {
    return testing_support::DescribeCalls(*native, nativeMark);
  }
  void ClearNative() { nativeMark = native->Calls().size(); }
  // The game's own information lines, without the recorder's.
  std::vector<std::string> GameInfoLines() const {
    std::vector<std::string> out;
    for (const std::string& line : log.Texts(engine::LogLevel::Info))
      if (line.rfind("Native call: ", 0) != 0) out.push_back(line);
    return out;
  }

  engine::LogCapture log;
  testing_support::GameStateBinding binding;
  engine::World& world = binding.World();
  testing_support::FrameDriver driver{world};
  std::shared_ptr<engine::RecordingNativeSide> native =
      std::make_shared<engine::RecordingNativeSide>();
  size_t nativeMark = 0;
  std::shared_ptr<testing_support::CodeScenes> scenes =
      std::make_shared<testing_support::CodeScenes>();
};

}  // namespace game::testing
