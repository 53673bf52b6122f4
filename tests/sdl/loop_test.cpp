/*
 * Runs the desktop loop on a small world and checks what reaches the game and the window. A test
 * either hands the world to RunDesktop, which returns once the loop has ended, or opens a
 * DesktopApp and ticks it with TickUntil until a condition holds or a time limit passes. Input
 * goes in through SDL's event queue, and the watcher writes what it is told into the fixture's
 * journal, whose lines are compared in order. Tests that open a DesktopApp wait for its first step
 * or drawn frame before they act on it.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/base/Log.h"
#include "engine/media/Texture.h"
#include "engine/sdl/DesktopHost.h"
#include "engine/sdl/Window.h"
#include "engine/storage/SettingsStore.h"
#include "tests/sdl/SdlTestWorld.h"
#include "tests/support/TempFolder.h"

namespace engine::sdl {
namespace {

using sdl_testing::Watcher;
using Journal = std::vector<std::string>;

// Members are destroyed in reverse order, so the world, with the watcher in it, goes before the
// journal the watcher points to.
struct SdlLoop : ::testing::Test {
  Journal journal;
  LogCapture log;
  World world;
  Watcher* watcher = nullptr;

  SdlLoop() {
    watcher = world.CreateObject("Watcher")->AddComponent<Watcher>();
    watcher->journal = &journal;
    // The first test needs a store it can leave with unsaved changes; this one lives in memory.
    world.SetSettings(SettingsStore::InMemory());
  }
};

TEST_F(SdlLoop, ScreenshotAfterGameTimeWritesTheWindowAndQuitsAfterAPause) {
  testing_support::TempFolder folder;
  world.GetSettings()->SetInt("progress", 3);  // written, not saved yet
  DesktopOptions options;
  options.screenshot = folder / "shot.png";
  options.screenshotAfter = 0.25;

  ASSERT_EQ(RunDesktop(world, options), 0) << ::testing::PrintToString(log.Errors());
  EXPECT_GE(world.Time(), 0.25);
  // The lower bound is the time asked for; the upper one catches a loop that runs on long after
  // the picture is taken.
  EXPECT_LT(world.Time(), 1.0);
  std::ifstream in(options.screenshot, std::ios::binary);
  // The empty braces are the end-of-stream iterator, so the whole file is read.
  std::vector<std::uint8_t> png{std::istreambuf_iterator<char>(in), {}};
  auto header = ReadPngHeader(png);
  ASSERT_TRUE(header.has_value());
  EXPECT_EQ(header->width, 540);
  EXPECT_EQ(header->height, 960);
  EXPECT_EQ(journal, Journal{"Pause"}) << "the game sees a pause before the host ends";
  // The value set before the run was still unsaved, so the store is clean here only if the run
  // saved it on its way out.
  EXPECT_FALSE(world.GetSettings()->HasUnsavedChanges());
}

TEST_F(SdlLoop, AScreenshotTheGameAsksForIsWrittenOnceItsFrameIsDrawn) {
  testing_support::TempFolder folder;
  DesktopApp app(world, {});
  ASSERT_TRUE(app.Open());
  ASSERT_TRUE(sdl_testing::TickUntil(app, [&] { return app.Steps() >= 1; }));
  // The condition never holds, so this ticks for the full 0.2 seconds and lets the world come to
  // rest. Without it, a frame that was due anyway could write the picture and hide a missing
  // redraw.
  sdl_testing::TickUntil(
      app, [] { return false; }, 0.2);
  const std::filesystem::path file = folder / "asked.png";
  // True means only that the request was taken; the file appears during a later tick, hence the
  // wait below.
  ASSERT_TRUE(world.GetPlatform().CaptureScreenshot(file));
  EXPECT_TRUE(sdl_testing::TickUntil(
      app, [&] { return std::filesystem::exists(file); }, 2))
      << "a world at rest draws again for it";
  std::ifstream in(file, std::ios::binary);
  std::vector<std::uint8_t> png{std::istreambuf_iterator<char>(in), {}};
  auto header = ReadPngHeader(png);
  ASSERT_TRUE(header.has_value());
  EXPECT_EQ(header->width, 540);
  EXPECT_EQ(log.Count(LogLevel::Info, "Screenshot written to " + file.string()), 1);
}

TEST_F(SdlLoop, AStillWorldStopsSteppingUntilATimerOrInputWakesIt) {
  DesktopApp app(world, {});
  ASSERT_TRUE(app.Open());
  // The first frames run; then nothing moves.
  ASSERT_TRUE(sdl_testing::TickUntil(app, [&] { return app.Steps() >= 1; }));
  sdl_testing::TickUntil(
      app, [] { return false; }, 0.3);
  long idleSteps = app.Steps();
  sdl_testing::TickUntil(
      app, [] { return false; }, 0.3);
  EXPECT_EQ(app.Steps(), idleSteps) << "no frames while nothing is due";

  bool fired = false;
  watcher->InvokeAfter("Later", 0.2f, [&] { fired = true; });
  EXPECT_TRUE(sdl_testing::TickUntil(
      app, [&] { return fired; }, 2));
  // Polling at 60 steps a second would take about 12 steps for the 0.2 seconds; waiting needs only
  // the few around the moment the timer fires.
  EXPECT_LE(app.Steps() - idleSteps, 3) << "the timer is waited for, not polled";

  // Lets the steps that follow the timer run out, so that a higher count afterwards is owed to the
  // key.
  sdl_testing::TickUntil(
      app, [] { return false; }, 0.2);
  long before = app.Steps();
  sdl_testing::PushKey(SDLK_ESCAPE, true);
  sdl_testing::PushKey(SDLK_ESCAPE, false);
  EXPECT_TRUE(sdl_testing::TickUntil(app, [&] { return !journal.empty(); }));
  EXPECT_GT(app.Steps(), before);
  EXPECT_EQ(journal, Journal{"Back"}) << "Escape is the back key";
}

TEST_F(SdlLoop, FocusPausesAndResumesAndClosingTheWindowEndsAfterAPause) {
  DesktopApp app(world, {});
  ASSERT_TRUE(app.Open());
  ASSERT_TRUE(sdl_testing::TickUntil(app, [&] { return app.Steps() >= 1; }));
  // The waits below count journal lines, so anything written while opening must go first.
  journal.clear();

  sdl_testing::TickUntil(
      app, [] { return false; }, 0.2);  // at rest
  bool due = false;
  // The pause below is ticked for 0.5 seconds, longer than this delay, so the call would fall due
  // if game time ran on.
  watcher->InvokeAfter("Later", 0.3f, [&] { due = true; });
  sdl_testing::PushWindowEvent(app, SDL_WINDOWEVENT_FOCUS_LOST);
  ASSERT_TRUE(sdl_testing::TickUntil(app, [&] { return !journal.empty(); }));
  int updatesWhilePaused = watcher->updates;
  sdl_testing::TickUntil(
      app, [] { return false; }, 0.5);
  EXPECT_EQ(watcher->updates, updatesWhilePaused) << "a paused game gets no frames";
  sdl_testing::PushWindowEvent(app, SDL_WINDOWEVENT_FOCUS_GAINED);
  ASSERT_TRUE(sdl_testing::TickUntil(app, [&] { return journal.size() == 2; }));
  // Only 0.1 of the 0.3 seconds pass after the resume. A clock that caught up on the pause would
  // fire the call here.
  sdl_testing::TickUntil(
      app, [] { return false; }, 0.1);
  EXPECT_FALSE(due) << "game time stood still while paused";
  EXPECT_TRUE(sdl_testing::TickUntil(
      app, [&] { return due; }, 1));

  // Closing adds a Pause of its own, the third journal line, although the game had already been
  // paused and resumed.
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_TRUE(sdl_testing::TickUntil(app, [&] { return app.Ended(); }));
  EXPECT_EQ(journal, (Journal{"Pause", "Resume", "Pause"}));
  EXPECT_EQ(app.ExitCode(), 0);
}

TEST_F(SdlLoop, TheGameQuittingEndsTheLoop) {
  // The options set no screenshot and no event is pushed, so this call is what ends the run.
  watcher->InvokeAfter("Quit", 0.1f, [&] { world.GetPlatform().Quit(); });
  EXPECT_EQ(RunDesktop(world, DesktopOptions{}), 0);
  EXPECT_EQ(journal, Journal{"Pause"});
}

TEST_F(SdlLoop, TheGamesNeverSleepSwitchesTheScreenSaverOffUntilItsBack) {
  DesktopApp app(world, {});
  ASSERT_TRUE(app.Open());
  ASSERT_TRUE(sdl_testing::TickUntil(app, [&] { return app.Steps() >= 1; }));
  // The switch is global to SDL, so its starting state is checked; were it already off, the next
  // wait would pass without the game's call doing anything.
  EXPECT_TRUE(SDL_IsScreenSaverEnabled());
  watcher->InvokeAfter("NeverSleep", 0.05f, [&] { world.GetPlatform().SetSleepTimeout(-1); });
  EXPECT_TRUE(sdl_testing::TickUntil(app, [&] { return !SDL_IsScreenSaverEnabled(); }));
  watcher->InvokeAfter("SystemSetting", 0.05f, [&] { world.GetPlatform().SetSleepTimeout(-2); });
  EXPECT_TRUE(sdl_testing::TickUntil(app, [&] { return SDL_IsScreenSaverEnabled(); }));
}

TEST_F(SdlLoop, MousePressesArriveInCanvasCoordinates) {
  DesktopApp app(world, {});
  ASSERT_TRUE(app.Open());
  ASSERT_TRUE(sdl_testing::TickUntil(app, [&] { return app.Steps() >= 1; }));
  // The 540 x 960 window shows a 1080 x 1920 canvas whose y runs upwards: x is 270 * 2 = 540 and y
  // is 1920 - 480 * 2 = 960. The window's corner (0, 0) becomes (0, 1920).
  sdl_testing::PushMouseButton(app, true, 270, 480);  // the window's centre
  sdl_testing::PushMouseButton(app, false, 0, 0);     // its upper-left corner
  ASSERT_TRUE(sdl_testing::TickUntil(app, [&] { return journal.size() >= 2; }));
  EXPECT_EQ(journal, (Journal{"Down 540 960", "Up 0 1920"}));
}

}  // namespace
}  // namespace engine::sdl

namespace engine::sdl {
namespace {

TEST_F(SdlLoop, TouchesArriveOnceInCanvasCoordinatesAndTheMiceSdlMakesOfThemAreIgnored) {
  DesktopApp app(world, {});
  ASSERT_TRUE(app.Open());
  ASSERT_TRUE(sdl_testing::TickUntil(app, [&] { return app.Steps() >= 1; }));
  // SDL gives finger positions as fractions of the window with y downwards, so (0.25, 0.75) is
  // 0.25 * 1080 = 270 across and (1 - 0.75) * 1920 = 480 up.
  auto finger = [&](Uint32 type, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = 7;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.windowID = app.GetWindow().Id();
    SDL_PushEvent(&e);
  };
  finger(SDL_FINGERDOWN, 0.25f, 0.75f);
  SDL_Event mouse{};
  mouse.type = SDL_MOUSEBUTTONDOWN;
  // This id marks a mouse event that SDL derived from a touch. Its position is left at zero, so if
  // it were not ignored it would add a second Down to the journal.
  mouse.button.which = SDL_TOUCH_MOUSEID;
  mouse.button.button = SDL_BUTTON_LEFT;
  mouse.button.windowID = app.GetWindow().Id();
  SDL_PushEvent(&mouse);
  finger(SDL_FINGERMOTION, 0.5f, 0.75f);
  finger(SDL_FINGERUP, 0.5f, 0.75f);
  ASSERT_TRUE(sdl_testing::TickUntil(app, [&] { return journal.size() >= 3; }));
  // Ticks a little longer, so that a surplus fourth line would have time to arrive.
  sdl_testing::TickUntil(
      app, [] { return false; }, 0.05);
  EXPECT_EQ(journal, (Journal{"Down 270 480", "Move 540 480", "Up 540 480"}));
}

TEST_F(SdlLoop, AResizedWindowLetterboxesTheCanvasAndIsDrawnAgain) {
  DesktopApp app(world, {});
  ASSERT_TRUE(app.Open());
  ASSERT_TRUE(sdl_testing::TickUntil(app, [&] { return app.DrawnFrames() >= 1; }));
  long drawn = app.DrawnFrames();
  SDL_SetWindowSize(app.GetWindow().Handle(), 1000, 960);
  // The new size reaches the app while it ticks, so the viewport is read only after the output
  // width has changed.
  ASSERT_TRUE(sdl_testing::TickUntil(app, [&] { return app.GetWindow().OutputWidth() == 1000; }));
  // The canvas keeps its shape: 960 high allows 540 wide, and the remaining 460 are split into
  // bars of 230 on either side.
  EXPECT_EQ(app.GetWindow().View().Viewport(), (Rect{230, 0, 540, 960}));
  EXPECT_TRUE(sdl_testing::TickUntil(app, [&] { return app.DrawnFrames() > drawn; }));
  // The left bar is taken off before scaling: (500 - 230) * 2 = 540, and below (231 - 230) * 2 =
  // 2.
  sdl_testing::PushMouseButton(app, true, 500, 480);  // the window's centre is the canvas's
  sdl_testing::PushMouseButton(app, false, 231, 0);   // the canvas's upper-left corner
  ASSERT_TRUE(sdl_testing::TickUntil(app, [&] { return journal.size() >= 2; }));
  EXPECT_EQ(journal, (Journal{"Down 540 960", "Up 2 1920"}));
}

}  // namespace
}  // namespace engine::sdl
