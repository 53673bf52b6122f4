#pragma once

#include <string>

namespace engine {
class World;
}

namespace testing_support {

// Drives a world the way the headless host does: whole frames of a fixed step on the virtual
// clock, seconds of game time as the frames that cover them, and a finger on a button that
// aims as the host's `tap` aims and touches through the event dispatcher, so whatever lies on
// top decides what is hit.
class FrameDriver {
 public:
  static constexpr double kFrame = 1.0 / 60;

  explicit FrameDriver(engine::World& world, double step = kFrame) : world(world), step(step) {}

  void Frames(int n);
  void Seconds(double seconds);
  // Runs frames until the condition holds; false when it did not within that much game time.
  template <class Condition>
  bool RunUntil(Condition condition, double seconds = 5);

  // A pointer down and up on the button (or input field) at that path, or on the shown button
  // with that label, and one frame. False, with the reason in `problem`, when there is no such
  // button, it cannot be pressed now, or the touch would reach something else.
  bool Tap(const std::string& path, std::string* problem = nullptr);
  bool TapLabel(const std::string& label, std::string* problem = nullptr);

  engine::World& world;
  double step;

 private:
  void StepOnce();
};

}  // namespace testing_support

#include "engine/core/World.h"

namespace testing_support {

template <class Condition>
bool FrameDriver::RunUntil(Condition condition, double seconds) {
  const double end = world.Time() + seconds;
  while (!condition()) {
    if (world.Time() > end) return false;
    StepOnce();
  }
  return true;
}

}  // namespace testing_support
