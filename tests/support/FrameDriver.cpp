/*
 * Steps a world by fixed frames and turns taps into queued pointer events. Both taps share Touch,
 * which queues nothing unless a hit test at the aimed point finds the aimed object itself; the one
 * frame run afterwards lets the world take the events in.
 */
#include "tests/support/FrameDriver.h"

#include <cmath>

#include "engine/host/TapAim.h"
#include "engine/ui/HitTest.h"

namespace testing_support {
namespace {

bool Touch(engine::World& world, const engine::TapAim& aim, std::string* problem) {
  auto fail = [&](const std::string& why) {
    if (problem) *problem = why;
    return false;
  };
  if (aim.object == nullptr) return fail(aim.problem);
  const engine::UiHit hit = engine::HitTest(world, aim.point);
  if (hit.pressTarget != aim.object) {
    return fail("the touch lands on " +
                (hit.pressTarget ? hit.pressTarget->Path() : std::string("nothing")));
  }
  world.GetInput().QueuePointer({engine::PointerEvent::Kind::Down, aim.point});
  world.GetInput().QueuePointer({engine::PointerEvent::Kind::Up, aim.point});
  return true;
}

}  // namespace

void FrameDriver::StepOnce() { world.Step(step); }

void FrameDriver::Frames(int n) {
  for (int i = 0; i < n; ++i) StepOnce();
}

// The small subtraction absorbs rounding in the division, which could otherwise add a frame. At 60
// frames a second, 0.5 s is 30 frames and 0.51 s (30.6) is 31.
void FrameDriver::Seconds(double seconds) {
  // As many whole frames as cover the time, as the host's `wait` runs.
  Frames(static_cast<int>(std::ceil(seconds / step - 1e-6)));
}

bool FrameDriver::Tap(const std::string& path, std::string* problem) {
  if (!Touch(world, engine::AimAtPath(world, path), problem)) return false;
  Frames(1);
  return true;
}

bool FrameDriver::TapLabel(const std::string& label, std::string* problem) {
  if (!Touch(world, engine::AimAtLabel(world, label), problem)) return false;
  Frames(1);
  return true;
}

}  // namespace testing_support
