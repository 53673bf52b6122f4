#include "engine/sdl/DesktopApp.h"

#include <SDL.h>
#include <malloc.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/media/Picture.h"
#include "engine/sdl/SceneRenderer.h"
#include "engine/sdl/Screenshot.h"
#include "engine/sdl/SdlSession.h"
#include "engine/sdl/Window.h"
#include "engine/storage/Resources.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Canvas.h"

namespace engine::sdl {

DesktopApp::DesktopApp(World& world, DesktopOptions options)
    : world(world), options(std::move(options)) {}

DesktopApp::~DesktopApp() {
  if (!ended && opened) End(0);
  world.SetDrawHook(nullptr);
  world.GetPlatform().SetScreenCapture(nullptr);
  renderer.reset();
  sound.reset();
  window.reset();
  session.reset();
}

bool DesktopApp::Open() {
#ifdef __GLIBC__
  // Pictures come and go in blocks of megabytes. Mapped each on its own, they go back to the
  // system when freed; from the heap, they would leave holes that keep it large.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
  // The scene's pictures are read from their files while SDL starts and the window opens;
  // the first frame takes them.
  auto readAhead = std::make_unique<PictureReader>(PicturesShown());
  // The sound device opens after the first frame is shown: a sound server can take a while
  // to answer, and a player sees the game sooner.
  session = std::make_unique<SdlSession>(SdlSession::Parts::VideoOnly);
  if (!session->Ok()) {
    Log::Error("Cannot start the desktop host: " + session->Error());
    return false;
  }
  WindowSettings ws;
  ws.width = options.windowWidth > 0 ? options.windowWidth : 540;
  ws.height = options.windowHeight > 0 ? options.windowHeight : 960;
  ws.vsync = options.vsync;
  ws.renderer = options.renderer;
  window = std::make_unique<Window>(ws);
  if (!window->Ok()) {
    Log::Error("Cannot start the desktop host: " + window->Error());
    return false;
  }
  renderer = std::make_unique<SceneRenderer>(
      window->GetSurface(), world.GetResources(),
      options.fallbackFonts.empty() ? FontCache::SystemFallbacks() : options.fallbackFonts);
  renderer->Textures().UseReadAhead(std::move(readAhead));
  sound = std::make_unique<SoundOutput>(false);
  pacer.SetFrameInterval(options.paced ? window->RefreshInterval() : 0.0);
  world.SetDrawHook([this](World&) { DrawFrame(); });
  world.GetPlatform().SetScreenCapture([this](const std::filesystem::path& file) {
    screenshotsAsked.push_back(file);
    redrawRequested = true;
  });
  opened = true;
  return true;
}

std::vector<PictureReader::Wanted> DesktopApp::PicturesShown() {
  // Where on screen does not matter here, only which pictures: any screen size will do.
  Canvas::SetScreenSize(world, {float(options.windowWidth), float(options.windowHeight)});
  DrawList shown;
  collector.Collect(world, shown);
  // Before its first frame a scene shows some pictures that its components hide as they
  // start. Reading them costs little: a sheet's file is read once for all of its pictures,
  // and the first frame reads it anyway for those it shows.
  std::vector<PictureReader::Wanted> pictures;
  for (const DrawItem& item : shown) {
    std::shared_ptr<Texture> t = item.texture.Lock();
    if (!t || item.kind != DrawItem::Kind::Picture) continue;
    pictures.push_back({t, TextureCache::HeldRect(*t, item.source)});
  }
  return pictures;
}

void DesktopApp::ReadAheadBackgroundLoad() {
  const SceneManager& scenes = world.Scenes();
  const std::string loading = scenes.BackgroundLoadName();
  if (loading.empty()) {
    // The load has ended: its pictures wait for its first frame, unless another scene came.
    if (!nextScenePictures || scenes.ActiveSceneName() != nextScene) {
      nextScenePictures.reset();
      nextScene.clear();
    }
    return;
  }
  if (loading == nextScene || !scenes.Source() || !world.GetResources()) return;
  // While a loading screen waits out its frames, the next scene's pictures are read.
  std::vector<PictureReader::Wanted> pictures;
  for (const std::string& path : scenes.Source()->PicturesOf(loading)) {
    std::shared_ptr<const Picture> picture = world.GetResources()->LoadPicture(path);
    if (!picture || !picture->GetTexture()) continue;
    pictures.push_back(
        {picture->GetTexture(), TextureCache::HeldRect(*picture->GetTexture(), picture->Rect())});
  }
  nextScene = loading;
  nextScenePictures = pictures.empty() ? nullptr : std::make_unique<PictureReader>(pictures);
}

int DesktopApp::Run() {
  while (Tick(true)) {
  }
  return exitCode;
}

double DesktopApp::Now() const {
  return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
}

void DesktopApp::HandleEvent(const SDL_Event& e) {
  input.Translate(e, *window, world.GetInput(), hostEvents);
}

void DesktopApp::ApplyHostEvents() {
  HostEvents h = hostEvents;
  hostEvents = {};
  if (h.texturesLost) renderer->Forget();
  if (h.resized) window->Refresh();
  if (h.redraw) redrawRequested = true;
  // Pictures for tests and the store are taken whatever the focus does.
  if (h.paused && options.screenshot.empty() && !options.ignoreFocus) SetPaused(*h.paused);
  if (h.quit || world.GetPlatform().QuitRequested()) End(0);
}

FrameDemand DesktopApp::Demand() {
  FrameDemand d;
  // A change made between frames (by the host's caller) is looked at like input.
  d.inputPending = world.GetInput().HasQueuedEvents() || redrawRequested ||
                   world.ChangeCount() != changesAtRest || steps < stepsWanted ||
                   world.GetPlatform().WakeDescriptorReady();
  d.busy = busy;
  d.gameTime = world.Time();
  d.nextDue = world.GetScheduler().NextDueTime();
  // While the world moves the next frame follows anyway: what would wake it is not needed.
  d.deadline = busy ? FramePacer::kForever : collector.NextWake(world);
  if (!options.screenshot.empty()) d.deadline = std::min(d.deadline, options.screenshotAfter);
  return d;
}

void DesktopApp::RunFrames(long count) {
  stepsWanted = steps + count;
  if (options.fixedStep > 0) {
    SDL_Event e;
    while (!ended && steps < stepsWanted) {
      while (SDL_PollEvent(&e)) HandleEvent(e);
      ApplyHostEvents();
      RunNativePump();
      if (!ended) StepWorld();
    }
    return;
  }
  while (steps < stepsWanted && TickWithin(FramePacer::kForever)) {
  }
}

void DesktopApp::RunFor(double seconds) {
  if (options.fixedStep > 0) {
    // Whole frames, at least as long as asked, as the headless clock counts them.
    RunFrames(static_cast<long>(std::ceil(seconds / options.fixedStep - 1e-6)));
    return;
  }
  double end = Now() + seconds;
  for (double left = seconds; left > 0 && TickWithin(left); left = end - Now()) {
  }
}

bool DesktopApp::TickWithin(double mostWait) {
  if (ended) return false;
  // SDL cannot wait on a descriptor, so a game that watches one looks at it this often.
  constexpr double kWakeDescriptorCheck = 0.02;
  if (world.GetPlatform().HasWakeDescriptors()) mostWait = std::min(mostWait, kWakeDescriptorCheck);
  SDL_Event e;
  while (SDL_PollEvent(&e)) HandleEvent(e);
  ApplyHostEvents();
  if (ended) return false;
  mostWait = std::min(mostWait, RunNativePump());

  if (paused) {
    // The game is in the background: no frames, only the last picture when it is exposed.
    if (redrawRequested && !drawn.empty()) {
      renderer->Draw(drawn, window->View());
      window->GetSurface().Present();
      redrawRequested = false;
    }
    Sleep(mostWait);
    return true;
  }

  FrameDemand demand = Demand();
  double now = Now();
  double waitFor = pacer.WaitBeforeStep(demand, now);
  if (waitFor > 0) {
    Sleep(std::min(waitFor, mostWait));
    return true;
  }
  StepWorld();
  return !ended;
}

double DesktopApp::RunNativePump() {
  if (!nativePump) return FramePacer::kForever;
  World::Scope entered(world);
  return nativePump();
}

void DesktopApp::Sleep(double seconds) {
  if (seconds <= 0) return;
  if (seconds >= FramePacer::kForever)
    SDL_WaitEvent(nullptr);
  else
    SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(seconds * 1000)));
}

void DesktopApp::StepWorld() {
  FrameDemand demand = Demand();
  double now = Now();
  double dt = options.fixedStep > 0 ? options.fixedStep : pacer.StepFor(demand, now);
  unsigned changesBefore = world.ChangeCount();
  drewThisStep = false;
  world.Step(dt);
  pacer.Stepped(now);
  ++steps;
  ReadAheadBackgroundLoad();
  if (!session->HasAudio() && drawnFrames > 0 && session->OpenAudio()) {
    // What the first frames started is heard from now on.
    sound = std::make_unique<SoundOutput>(true);
    sound->SetPaused(paused);
  }
  // A clip being decoded away from the frame is heard from the first frame after it is ready.
  busy = drewThisStep || world.ChangeCount() != changesBefore || collector.Moving() ||
         sound->Decoding();
  // A scene left behind lets its pictures go in a frame that may draw nothing.
  if (!drewThisStep) renderer->Textures().FreeReleased();
  SyncPlatform();
  changesAtRest = world.ChangeCount();
  if (endAfterStep >= 0) End(endAfterStep);
}

void DesktopApp::SyncPlatform() {
  collector.CollectVoices(world, voices);
  sound->Sync(voices);

  int timeout = world.GetPlatform().SleepTimeout();
  if (timeout != sleepTimeout) {
    sleepTimeout = timeout;
    // A phone's "never sleep" is the desktop's screen saver switch.
    if (timeout == -1)
      SDL_DisableScreenSaver();
    else
      SDL_EnableScreenSaver();
  }
  bool wantsText = collector.WantsText();
  if (wantsText != textInputOn) {
    textInputOn = wantsText;
    if (wantsText) {
      Rect r = collector.FocusedRect();
      Vec2 topLeft = window->View().ToPixels({r.x, r.y + r.height});
      float k = window->PixelsPerPoint() > 0 ? window->PixelsPerPoint() : 1;
      SDL_Rect at{int(topLeft.x / k), int(topLeft.y / k), int(r.width * window->View().Scale() / k),
                  int(r.height * window->View().Scale() / k)};
      SDL_SetTextInputRect(&at);
      SDL_StartTextInput();
    } else {
      SDL_StopTextInput();
    }
  }
  if (world.GetPlatform().QuitRequested()) End(0);
}

void DesktopApp::DrawFrame() {
  const CanvasView& view = window->View();
  bool shoot = !options.screenshot.empty() && world.Time() >= options.screenshotAfter - 1e-9;
  // Nothing that could show has changed since the scene was last read: the picture stands.
  // (A world at rest with animators steps ten times a second to see whether they move on.)
  if (world.ChangeCount() == changesLookedAt && looks > 0 && !collector.Moving() &&
      !redrawRequested && !shoot)
    return;
  // The canvases learn the screen's size when it changes or they are new; finding them all
  // every frame would cost as much as reading the scene.
  Vec2 screen{float(window->OutputWidth()), float(window->OutputHeight())};
  if (!(screen == canvasScreen)) {
    Canvas::SetScreenSize(world, screen);
    canvasScreen = screen;
    collector.SetScreenSize(screen);
  }
  // The first frame of a scene that loaded in the background takes the pictures read for it.
  if (nextScenePictures && world.Scenes().ActiveSceneName() == nextScene) {
    renderer->Textures().UseReadAhead(std::move(nextScenePictures));
    nextScene.clear();
  }
  collector.Collect(world, collecting);
  if (collector.CanvasesUnsized()) Canvas::SetScreenSize(world, screen);
  changesLookedAt = world.ChangeCount();
  ++looks;
  if (!(collecting == drawn) || redrawRequested || shoot) {
    // What was drawn last tells what changed; a redraw asked for draws everything.
    renderer->Draw(collecting, view, redrawRequested ? nullptr : &drawn);
    std::swap(collecting, drawn);
    redrawRequested = false;
    drewThisStep = true;
    ++drawnFrames;
    if (shoot) {
      bool ok = SaveScreenshot(window->GetSurface(), options.screenshot);
      if (ok) Log::Info("Screenshot written to " + options.screenshot.string());
      options.screenshot.clear();
      endAfterStep = ok ? 0 : 1;
    }
    for (const std::filesystem::path& file : screenshotsAsked)
      if (SaveScreenshot(window->GetSurface(), file))
        Log::Info("Screenshot written to " + file.string());
    screenshotsAsked.clear();
    window->GetSurface().Present();
  }
}

void DesktopApp::SetPaused(bool p) {
  if (p == paused) return;
  paused = p;
  sound->SetPaused(p);
  world.SetApplicationPaused(p);
  if (!p) {
    // Game time stood still while paused: the game goes on from the frame it left.
    pacer.Stepped(Now());
    redrawRequested = true;
  }
}

void DesktopApp::End(int code) {
  if (ended) return;
  ended = true;
  exitCode = code;
  // The game saves its progress when it goes to the background; closing is no different.
  if (!world.ApplicationPaused()) world.SetApplicationPaused(true);
  if (SettingsStore* settings = world.GetSettings(); settings && settings->HasUnsavedChanges())
    settings->Save();
  if (sound) sound->StopAll();
  SDL_EnableScreenSaver();
}

}  // namespace engine::sdl
