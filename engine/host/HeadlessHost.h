#pragma once

#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <string_view>

#include "engine/host/CommandLine.h"
#include "engine/host/FrameDriver.h"

namespace engine {

class World;

// Drives a world with the command language, one command a line (see README.md). Without a
// window it runs the world on a virtual clock (a fixed step per frame, no sleeping); given a
// window's frame driver, the same commands play in the window. Command output goes to `out`,
// error lines ("error: line 3: ...") to `err`.
class HeadlessHost {
 public:
  HeadlessHost(World& world, int fps, std::ostream& out, std::ostream& err);
  // Frames run by `frames` instead (it outlives the host).
  HeadlessHost(World& world, FrameDriver& frames, int fps, std::ostream& out, std::ostream& err);
  ~HeadlessHost();
  HeadlessHost(const HeadlessHost&) = delete;
  HeadlessHost& operator=(const HeadlessHost&) = delete;

  // Runs one line; false when it failed (its error line has been written).
  bool RunLine(std::string_view line, int lineNumber);
  // Runs one frame, then the script's lines until it ends, `quit`, or the game quits; then the game
  // is sent to the background, as when a player leaves. With `interactive` the visible scene is
  // printed at the start and after each command. Returns the exit code: 1 when any command
  // failed, else 0.
  int Run(std::istream& script, bool interactive);
  bool Stopped() const;

  // Runs frames (one step of the virtual clock each, headless), stopping early when the game
  // quits.
  void RunFrames(long count) { frames.RunFrames(count); }

 private:
  using Handler = bool (HeadlessHost::*)(const CommandLine&);

  bool Fail(const std::string& message);
  bool Wait(const CommandLine& c);
  bool Frames(const CommandLine& c);
  bool Back(const CommandLine& c);
  bool Scene(const CommandLine& c);
  bool Time(const CommandLine& c);
  bool Prefs(const CommandLine& c);
  bool LogCommand(const CommandLine& c);
  bool Quit(const CommandLine& c);
  bool Native(const CommandLine& c);
  // Commands that work the interface (HeadlessTouch.cpp).
  bool Tap(const CommandLine& c);
  bool Type(const CommandLine& c);
  bool Dump(const CommandLine& c);
  void Warn(const std::string& message);
  void EchoLog(bool on);

  // The headless frames: one fixed step of the world each.
  class VirtualClock : public FrameDriver {
   public:
    VirtualClock(World& world, int fps) : world(world), fps(fps) {}
    void RunFrames(long count) override;
    void RunFor(double seconds) override;
    bool Ended() const override;

   private:
    World& world;
    int fps;
  };

  World& world;
  VirtualClock virtualClock;
  FrameDriver& frames;
  int fps;
  std::ostream& out;
  std::ostream& err;
  std::map<std::string, Handler, std::less<>> commands;
  int currentLine = 0;
  int logSink = -1;
  bool echoedFromStandardError = true;  // the log went to standard error before `log on`
  bool quit = false;
};

}  // namespace engine
