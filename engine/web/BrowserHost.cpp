#include "engine/web/BrowserHost.h"

#include <SDL.h>
#include <emscripten.h>

#include <memory>

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/host/HostOptions.h"
#include "engine/host/ResourceParts.h"
#include "engine/host/SceneDump.h"
#include "engine/host/TapAim.h"
#include "engine/platform/WebLink.h"
#include "engine/sdl/DesktopApp.h"
#include "engine/sdl/Window.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/HitTest.h"
#include "engine/web/BrowserNativeSide.h"
#include "engine/web/BrowserPage.h"

namespace engine::web {
namespace {

// Where the page lays out the resources, and the list of scenes that wait for a later part.
constexpr const char* kResourceRoot = "/resources";
constexpr const char* kPartsList = "/resources/WebParts.txt";

// The page's one game. The browser calls back into it from its own events (the loop, the tab
// being hidden, a part arriving), so it is reached through this pointer.
struct Session {
  explicit Session(World& world) : world(world) {}
  World& world;
  std::unique_ptr<sdl::DesktopApp> app;
  ResourceParts parts;
  std::string awaitedPart;  // the part a scene load is held for, as the page was last told
  bool heldThisFrame = false;
  long stepsSeen = 0;
  unsigned long keptSaves = 0;
  bool shownFirstFrame = false;
  bool ended = false;
};
Session* session = nullptr;

void KeepSettingsFile(Session& s) {
  SettingsStore* settings = s.world.GetSettings();
  if (!settings || settings->File().empty() || settings->SaveCount() == s.keptSaves) return;
  s.keptSaves = settings->SaveCount();
  page::KeepFile(settings->File().string());
}

void AfterTick(Session& s) {
  KeepSettingsFile(s);
  if (!s.shownFirstFrame && s.app->DrawnFrames() > 0) {
    s.shownFirstFrame = true;
    page::FirstFrameShown();
  }
  // The check runs at the end of every frame the world steps; a stepped frame without it
  // means the load went through.
  if (s.app->Steps() != s.stepsSeen) {
    s.stepsSeen = s.app->Steps();
    if (!s.heldThisFrame && !s.awaitedPart.empty()) {
      s.awaitedPart.clear();
      page::WaitingForPart("");
    }
    s.heldThisFrame = false;
  }
}

void End(Session& s) {
  if (s.ended) return;
  s.ended = true;
  emscripten_cancel_main_loop();
  KeepSettingsFile(s);
  page::Ended(s.app->ExitCode(), "");
}

void Frame(void* arg) {
  Session& s = *static_cast<Session*>(arg);
  if (s.ended) return;
  if (!s.app->Tick(false)) {
    End(s);
    return;
  }
  AfterTick(s);
}

}  // namespace

int RunInBrowser(World& world, const HostOptions& options) {
  static Session only(world);
  session = &only;
  Session& s = only;

  Platform& platform = world.GetPlatform();
  platform.SetNativeSide(std::make_shared<BrowserNativeSide>());
  platform.SetUrlOpener([](std::string_view url) {
    return OpenWebAddress(url,
                          [](const std::string& allowed) { return page::OpenInNewTab(allowed); });
  });

  s.parts = ResourceParts::ReadFile(kPartsList);
  world.Scenes().SetReadyCheck([](const std::string& scene) {
    Session& s = *session;
    std::string part = s.parts.Awaited(scene);
    if (part.empty()) return true;
    s.heldThisFrame = true;
    if (part != s.awaitedPart) {
      s.awaitedPart = part;
      Log::Info("Scene " + scene + " waits for the resource part " + part);
      page::WaitingForPart(part);
    }
    return false;
  });

  sdl::DesktopOptions desktop;
  // The page sizes the canvas; SDL takes that size, and this one only until it does.
  desktop.windowWidth = options.windowWidth;
  desktop.windowHeight = options.windowHeight;
  desktop.fallbackFonts = {std::string(kResourceRoot) + "/Fonts/DejaVuSans.ttf",
                           std::string(kResourceRoot) + "/Fonts/NanumGothic.ttf"};
  s.app = std::make_unique<sdl::DesktopApp>(world, desktop);
  if (!s.app->Open()) {
    s.ended = true;
    page::Ended(1, "The game could not open its picture in this browser.");
    return 1;
  }
  // Every frame of the browser's; the desktop loop decides whether the world steps in it.
  emscripten_set_main_loop_arg(&Frame, &s, 0, 1);
  return 0;
}

}  // namespace engine::web

// Called by the page.
extern "C" {

// The tab was hidden (1) or shown again (0): the game goes to the background and comes back
// as on a phone. This runs at once, since a hidden tab gets no more frames to notice it in.
EMSCRIPTEN_KEEPALIVE void amourette_set_hidden(int hidden) {
  using namespace engine::web;
  if (!session || session->ended || !session->app) return;
  SDL_Event e{};
  e.type = hidden ? SDL_APP_WILLENTERBACKGROUND : SDL_APP_DIDENTERFOREGROUND;
  SDL_PushEvent(&e);
  if (!session->app->Tick(false)) {
    End(*session);
    return;
  }
  AfterTick(*session);
}

// A resource part has been laid out: the scenes that waited for it can be built.
EMSCRIPTEN_KEEPALIVE void amourette_part_arrived(const char* part) {
  using namespace engine::web;
  if (!session) return;
  session->parts.PartArrived(part);
  // A game at rest takes no frames; the held load needs one to go through.
  if (session->app) session->app->RequestRedraw();
}

// A callback of the native side (the reward stand-in, the consent answer), delivered as a
// phone's are: to the named object, at the start of the next frame.
EMSCRIPTEN_KEEPALIVE void amourette_native_callback(const char* object, const char* method,
                                                    const char* text) {
  if (engine::web::session) engine::web::session->world.QueueNativeCallback(object, method, text);
}

// For tests and the browser's console: the visible scene as the headless `dump` prints it.
EMSCRIPTEN_KEEPALIVE const char* amourette_dump() {
  static std::string text;
  using namespace engine::web;
  text = session ? engine::DumpVisibleScene(session->world) : "";
  return text.c_str();
}

// For tests and the console: where on the page's canvas (in CSS pixels from its top left) a
// finger would press the button at that object path, or with that "label" in quotes, as the
// headless `tap` aims; "error: ..." when there is none, or when something covers it all over
// (a pop-up over the menu), as a finger there would press that instead.
EMSCRIPTEN_KEEPALIVE const char* amourette_aim(const char* target) {
  static std::string answer;
  using namespace engine::web;
  if (!session || !session->app) return "error: the game is not running";
  std::string wanted = target;
  engine::TapAim aim = wanted.size() >= 2 && wanted.front() == '"' && wanted.back() == '"'
                           ? engine::AimAtLabel(session->world, wanted.substr(1, wanted.size() - 2))
                           : engine::AimAtPath(session->world, wanted);
  if (!aim.object) {
    answer = "error: " + aim.problem;
    return answer.c_str();
  }
  engine::UiHit hit = engine::HitTest(session->world, aim.point);
  if (hit.pressTarget != aim.object) {
    answer = "error: " + wanted + " is covered by " +
             (hit.surface ? hit.surface->Path() : std::string("nothing that takes a touch"));
    return answer.c_str();
  }
  const engine::sdl::Window& window = session->app->GetWindow();
  engine::Vec2 pixel = window.View().ToPixels(aim.point);
  float perPoint = window.PixelsPerPoint() > 0 ? window.PixelsPerPoint() : 1;
  answer = std::to_string(pixel.x / perPoint) + " " + std::to_string(pixel.y / perPoint);
  return answer.c_str();
}

// For tests and measurements: game time, frames stepped and frames drawn, as "T S D".
EMSCRIPTEN_KEEPALIVE const char* amourette_stats() {
  static std::string answer;
  using namespace engine::web;
  if (!session || !session->app) return "";
  answer = std::to_string(session->world.Time()) + " " + std::to_string(session->app->Steps()) +
           " " + std::to_string(session->app->DrawnFrames());
  return answer.c_str();
}
}
