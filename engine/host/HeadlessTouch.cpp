// The headless commands that work the interface: tap, type, dump.
#include <cstdio>
#include <ostream>

#include "engine/core/World.h"
#include "engine/host/HeadlessHost.h"
#include "engine/host/SceneDump.h"
#include "engine/host/TapAim.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/EventDispatcher.h"
#include "engine/ui/HitTest.h"
#include "engine/ui/InputField.h"

namespace engine {
namespace {

// Rounds to whole numbers for messages: (269.6, 480.2) reads "(270, 480)".
std::string PointText(Vec2 p) {
  char text[64];
  std::snprintf(text, sizeof text, "(%.0f, %.0f)", p.x, p.y);
  return text;
}

}  // namespace

// Works out a point to aim at, asks the hit test what lies there, and queues the touch only when a
// button or an input field is hit. Every refusal comes before the queue, so a failed tap runs no
// frame.
bool HeadlessHost::Tap(const CommandLine& c) {
  if (c.rest.empty()) return Fail("tap needs an object path or a \"label\"");
  bool byLabel = c.firstQuoted;
  if (byLabel && c.words.size() != 1) return Fail("tap takes one \"label\"");
  std::string what = "tap " + EchoText(c.rest);
  // A path is the whole rest of the line, so it may hold spaces without quotes; a label is the one
  // quoted word.
  TapAim aim = byLabel ? AimAtLabel(world, c.words[0]) : AimAtPath(world, c.rest);
  if (!aim.object) return Fail(what + ": " + aim.problem);
  if (!EventDispatcher::Current(world))
    return Fail(what + ": no event dispatcher at work to take the touch");

  // The finger goes where the player's would; what lies on top decides what it hits.
  UiHit hit = HitTest(world, aim.point);
  if (!hit.button && !hit.inputField) {
    std::string onTop = hit.surface ? " (" + hit.surface->Path() + " is on top)" : "";
    return Fail(what + ": the touch at " + PointText(aim.point) + " reaches no button" + onTop);
  }
  // Landing on another target is only a warning: the touch is still sent, to whatever the hit test
  // found.
  if (hit.pressTarget != aim.object)
    Warn(what + ": the touch at " + PointText(aim.point) + " lands on " + hit.pressTarget->Path());
  // Press and release are queued together at one point, so a single frame gets the whole tap.
  world.GetInput().QueuePointer({PointerEvent::Kind::Down, aim.point});
  world.GetInput().QueuePointer({PointerEvent::Kind::Up, aim.point});
  RunFrames(1);
  return true;
}

bool HeadlessHost::Type(const CommandLine& c) {
  if (c.rest.empty()) return Fail("type needs a text");
  if (c.firstQuoted && c.words.size() != 1)
    return Fail("type takes one \"text\" or the rest of the line");
  std::string text = c.firstQuoted ? c.words[0] : c.rest;
  InputField* focused = nullptr;
  // The loop doesn't stop at the first match: if two fields had the focus, the last one collected
  // would be used.
  for (const UiElement& e : CollectUiElements(world))
    if (e.inputField && e.inputField->IsFocused()) focused = e.inputField;
  if (!focused) return Fail("type: no input field has the focus (tap one first)");
  // The letters and Enter in one frame: the field takes the letters, then ends the edit.
  world.GetInput().QueueText(text);
  world.GetInput().QueueKeyDown(Key::Enter);
  RunFrames(1);
  // Queued after the frame has run, so the release is left for the next frame to take.
  world.GetInput().QueueKeyUp(Key::Enter);
  return true;
}

bool HeadlessHost::Dump(const CommandLine& c) {
  if (!c.words.empty()) return Fail("dump takes nothing after it");
  out << DumpVisibleScene(world);
  return true;
}

}  // namespace engine
