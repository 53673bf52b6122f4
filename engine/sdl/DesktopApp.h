#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "engine/sdl/DesktopOptions.h"
#include "engine/sdl/DrawList.h"
#include "engine/sdl/FramePacer.h"
#include "engine/sdl/InputTranslator.h"
#include "engine/sdl/PictureReader.h"
#include "engine/sdl/SceneCollector.h"
#include "engine/sdl/SoundOutput.h"

namespace engine {
class World;
}

namespace engine::sdl {

class SdlSession;
class Window;
class SceneRenderer;

// The desktop game loop around one world: reads events into the world's input, steps the
// world on the real clock when something is due, draws when the picture changed, keeps the
// sound players heard, and sleeps while nothing moves.
class DesktopApp {
 public:
  DesktopApp(World& world, DesktopOptions options);
  ~DesktopApp();
  DesktopApp(const DesktopApp&) = delete;
  DesktopApp& operator=(const DesktopApp&) = delete;

  // Opens the window; false (with an error log line) when there is no display.
  bool Open();
  // Runs until the window is closed or the game quits; the exit code.
  int Run();
  // One turn of the loop: handles waiting events, then either steps the world (when a frame
  // is due) or, with wait, sleeps until input or the next due time. False once ended.
  bool Tick(bool wait = true) { return TickWithin(wait ? FramePacer::kForever : 0); }
  // The same, sleeping at most that many seconds.
  bool TickWithin(double mostWait);
  // For scripts: runs exactly that many frames (each when the pacer lets it, or at once on a
  // fixed step), or for that many seconds of real time (of game time on a fixed step).
  void RunFrames(long count);
  void RunFor(double seconds);
  bool Ended() const { return ended; }
  int ExitCode() const { return exitCode; }

  // Drawn on the next frame even when nothing changed.
  void RequestRedraw() { redrawRequested = true; }

  // Work of the host's own (the native side's notifications) run at every turn of the loop,
  // while the game is in the background too; it returns how many seconds it can wait.
  void SetNativePump(std::function<double()> pump) { nativePump = std::move(pump); }

  Window& GetWindow() const { return *window; }
  SceneRenderer& Renderer() const { return *renderer; }
  SoundOutput& Sound() const { return *sound; }
  const DrawList& LastDrawn() const { return drawn; }
  long DrawnFrames() const { return drawnFrames; }
  // Frames in which the scene was read to see what to draw.
  long Looks() const { return looks; }
  long Steps() const { return steps; }
  // The scene whose pictures are being read ahead for its first frame, or empty.
  const std::string& ReadingAheadFor() const { return nextScene; }

 private:
  double Now() const;
  static void Sleep(double seconds);
  // The pictures the world's scene shows now.
  std::vector<PictureReader::Wanted> PicturesShown();
  // Starts reading the pictures of a scene loading in the background, for its first
  // frame; lets them go if another scene comes instead.
  void ReadAheadBackgroundLoad();
  void HandleEvent(const union SDL_Event& e);
  void ApplyHostEvents();
  FrameDemand Demand();
  void StepWorld();
  void DrawFrame();
  void SyncPlatform();
  void SetPaused(bool paused);
  void End(int code);
  // Runs the native pump; at most how long the loop may sleep.
  double RunNativePump();

  World& world;
  DesktopOptions options;
  std::unique_ptr<SdlSession> session;
  std::unique_ptr<Window> window;
  std::unique_ptr<SceneRenderer> renderer;
  std::unique_ptr<SoundOutput> sound;
  InputTranslator input;
  HostEvents hostEvents;
  std::function<double()> nativePump;
  SceneCollector collector;
  FramePacer pacer;
  DrawList drawn, collecting;
  // The pictures read ahead for the scene loading in the background.
  std::unique_ptr<PictureReader> nextScenePictures;
  std::string nextScene;
  std::vector<Voice> voices;
  std::vector<std::filesystem::path> screenshotsAsked;  // by the game, for the next drawing
  bool redrawRequested = true;
  bool drewThisStep = false;
  bool busy = true;
  bool paused = false;
  bool opened = false;
  bool ended = false;
  bool textInputOn = true;
  int sleepTimeout = -2;
  unsigned changesAtRest = 0;  // the world's change count when the last frame ended
  int exitCode = 0;
  int endAfterStep = -1;  // an exit code once the frame in progress has ended
  long drawnFrames = 0;
  long looks = 0;
  unsigned changesLookedAt = 0;  // the world's change count when the scene was last read
  Vec2 canvasScreen;             // the screen size the canvases were last told
  long steps = 0;
  long stepsWanted = 0;  // frames a script asked for: steps runs up to this at least
};

}  // namespace engine::sdl
