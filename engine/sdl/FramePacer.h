#pragma once

namespace engine::sdl {

// What the world wants after a frame: the loop asks the pacer when to step next.
struct FrameDemand {
  bool inputPending = false;  // events are queued for the next frame
  bool busy = false;          // the last frame changed something, or something is moving
  double gameTime = 0;        // World::Time()
  double nextDue = 1e300;     // Scheduler::NextDueTime(): negative waits for a frame
  double deadline = 1e300;    // game time of a screenshot, or infinity
};

// Frame pacing of the desktop loop. While something moves the world steps once per display
// frame with the real time step; when nothing moves it waits for input or for the next due
// timer, so an idle screen costs next to no CPU. Game time follows real time while busy; a
// wait for input does not count as game time, so the first frame after a long idle moves
// by one frame, not by the whole wait (a panel opened by a click then still animates).
class FramePacer {
 public:
  static constexpr double kForever = 1e300;

  explicit FramePacer(double frameInterval = 1.0 / 60, double maxStep = 0.1)
      : frameInterval(frameInterval), maxStep(maxStep) {}

  double FrameInterval() const { return frameInterval; }
  void SetFrameInterval(double seconds) { frameInterval = seconds; }

  // Seconds of real time to wait for input before the next step (0: step now, kForever:
  // only input wakes the world).
  double WaitBeforeStep(const FrameDemand& d, double now) const;
  // The time step for a step made now; call Stepped(now) after it.
  double StepFor(const FrameDemand& d, double now) const;
  void Stepped(double now) {
    lastStep = now;
    started = true;
  }

 private:
  // Moving: the next frame follows at once, with the real time step.
  static bool Continuous(const FrameDemand& d) { return d.busy || d.nextDue < d.gameTime; }
  bool WantsFrame(const FrameDemand& d) const {
    return Continuous(d) || d.inputPending || !started;
  }
  double Target(const FrameDemand& d) const {
    return d.nextDue < d.deadline ? d.nextDue : d.deadline;
  }

  double frameInterval;
  double maxStep;
  double lastStep = 0;
  bool started = false;
};

}  // namespace engine::sdl
