#include "engine/sdl/FramePacer.h"

#include <algorithm>

namespace engine::sdl {
namespace {
// Timed waits wake up to a millisecond early.
constexpr double kWakeSlack = 0.002;
}  // namespace

double FramePacer::WaitBeforeStep(const FrameDemand& d, double now) const {
  double nextFrame = started ? lastStep + frameInterval : now;
  if (WantsFrame(d)) return std::max(0.0, nextFrame - now);
  double target = Target(d);
  if (target >= kForever) return kForever;
  // The timer is due after as much real time as game time is left to it.
  double due = std::max(nextFrame, lastStep + (target - d.gameTime));
  return std::max(0.0, due - now);
}

double FramePacer::StepFor(const FrameDemand& d, double now) const {
  // Unpaced (a frame interval of 0), a frame that has no real time step of its own counts
  // as a display frame all the same.
  const double ordinary = frameInterval > 0 ? frameInterval : 1.0 / 60;
  if (!started) return ordinary;
  double elapsed = now - lastStep;
  if (Continuous(d)) return elapsed > 0 ? std::min(elapsed, maxStep) : ordinary;
  // After an idle wait: a due timer gets the game time it waited for; input that woke the
  // world before that gets one ordinary frame.
  double target = Target(d);
  double left = target - d.gameTime;
  if (target < kForever && elapsed >= left - kWakeSlack) return std::max(left, ordinary);
  return ordinary;
}

}  // namespace engine::sdl
