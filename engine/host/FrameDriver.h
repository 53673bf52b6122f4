#pragma once

namespace engine {

// How a command script's frames are run. Headless, the host steps the world itself on a
// virtual clock; in a window, the window's loop runs them, drawn, on the real clock or on a
// virtual one.
class FrameDriver {
 public:
  virtual ~FrameDriver() = default;

  // Runs exactly that many frames, fewer when the game ends first.
  virtual void RunFrames(long count) = 0;
  // Runs the game for that many seconds.
  virtual void RunFor(double seconds) = 0;
  // The game has ended (it quit, or its window was closed).
  virtual bool Ended() const = 0;
};

}  // namespace engine
