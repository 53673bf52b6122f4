#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/host/DesktopNativeSide.h"
#include "engine/host/NativeOverlay.h"
#include "engine/ui/EventDispatcher.h"
#include "tests/game/chapters/MenuWorld.h"
#include "tests/support/TempFolder.h"

namespace testing_support {

// The desktop's services as a test sees them: notifications and the clipboard kept, or
// refused with a reason.
struct FakeDesktopServices : engine::DesktopServices {
  std::string notificationProblem;
  std::string clipboardProblem;
  int asked = 0;
  std::vector<std::string> shown;  // "title: text"
  std::vector<std::string> clipboard;

  std::string NotificationProblem() override {
    ++asked;
    return notificationProblem;
  }
  bool ShowNotification(const std::string& title, const std::string& text, std::string*) override {
    shown.push_back(title + ": " + text);
    return true;
  }
  bool SetClipboardText(const std::string& text, std::string* problem) override {
    if (!clipboardProblem.empty()) {
      *problem = clipboardProblem;
      return false;
    }
    clipboard.push_back(text);
    return true;
  }
};

// The whole game with the desktop's native side on a data folder of its own, pumped after
// every frame as the window's loop pumps it. The locale says the player is in France.
struct DesktopGame : game::testing::MenuWorld {
  TempFolder data;
  std::shared_ptr<FakeDesktopServices> services = std::make_shared<FakeDesktopServices>();
  std::map<std::string, std::string> environment{{"LANG", "fr_FR.UTF-8"}};
  std::shared_ptr<engine::DesktopNativeSide> desktop;

  DesktopGame() {
    world.GetPlatform().SetDataFolder(data.Path());
    desktop = std::make_shared<engine::DesktopNativeSide>(
        world, services, data / "Pictures", [this](const char* name) -> const char* {
          auto found = environment.find(name);
          return found == environment.end() ? nullptr : found->second.c_str();
        });
    world.GetPlatform().SetNativeSide(desktop);
  }

  void PumpedFrames(int n) {
    for (int i = 0; i < n; ++i) {
      Frames(1);
      desktop->Pump();
    }
  }
  void PumpedSeconds(double seconds) { PumpedFrames(static_cast<int>(seconds / kFrame + 0.5)); }
  engine::NativeOverlay* Overlay() { return engine::NativeOverlay::Open(world); }
  // The game's own event dispatcher takes the touches (the overlay's is gone).
  bool GameTakesTouches() {
    engine::EventDispatcher* current = engine::EventDispatcher::Current(world);
    return current != nullptr &&
           current->GetGameObject().Name() != engine::NativeOverlay::kObjectName;
  }
};

}  // namespace testing_support
