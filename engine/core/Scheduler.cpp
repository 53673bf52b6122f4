/*
 * Runs coroutines and delayed calls on behalf of components. StartRoutine runs a body to its first
 * wait and Resume records that wait; ResumeDue, ResumeEndOfFrame and RunDueCalls later go through
 * what is due. Code run from these passes may start, stop or cancel work, so entries are only
 * marked as ended, and Sweep removes them when depth is back at 0. Frame numbers passed in must
 * grow from frame to frame, as setFrame is compared with them.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>
#include <limits>

#include "engine/base/Fault.h"
#include "engine/core/Component.h"

namespace engine {
namespace {
// Accumulated frame times drift by tiny amounts; a wait of 0.5 s at 60 frames a second must
// still end after exactly 30 frames.
constexpr double kTimeSlack = 1e-6;
}  // namespace

struct Scheduler::Entry {
  Component* owner = nullptr;
  std::string name;
  Routine::Handle handle;
  RoutineState state = RoutineState::Waiting;
  double wakeTime = 0;
  long setFrame = 0;
  // True while the body is on the call stack, when its handle must not be destroyed.
  bool running = false;
};

struct Scheduler::Call {
  Component* owner = nullptr;
  std::string name;
  double due = 0;
  long setFrame = 0;
  std::function<void()> call;
  bool done = false;
};

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() {
  for (auto& e : routines)
    if (e->handle) e->handle.destroy();
}

void Scheduler::StartRoutine(Component& owner, std::string name, Routine routine, double now,
                             long frame) {
  if (!routine.Valid()) return;
  // A new start of the same work first stops the running one.
  StopRoutine(owner, name);
  auto entry = std::make_unique<Entry>();
  entry->owner = &owner;
  entry->name = std::move(name);
  entry->handle = routine.Take();
  // The entry lives on the heap, so this reference holds even when the body starts other routines
  // and the vector grows.
  Entry& e = *entry;
  routines.push_back(std::move(entry));
  // A depth above 0 keeps Sweep from removing entries that this call or an outer pass still uses.
  ++depth;
  Resume(e, now, frame);
  --depth;
  if (depth == 0) Sweep();
}

void Scheduler::Resume(Entry& e, double now, long frame) {
  e.running = true;
  e.handle.resume();
  e.running = false;
  // final_suspend always suspends, so the promise can still be read after the body has ended or
  // thrown.
  auto& promise = e.handle.promise();
  if (promise.exception) {
    LogFault("Routine " + e.name + " of " + e.owner->Describe(), promise.exception);
    promise.exception = nullptr;
    e.state = RoutineState::Finished;
  } else if (e.state == RoutineState::Stopped || e.handle.done()) {
    if (e.state != RoutineState::Stopped) e.state = RoutineState::Finished;
  } else {
    e.state = RoutineState::Waiting;
    e.setFrame = frame;
    // For a wait of 0.5 s begun at 2.0 this is 2.5; the other kinds leave seconds at 0.
    e.wakeTime = now + promise.wait.seconds;
  }
  if (e.state != RoutineState::Waiting) {
    // Also frees a routine that was stopped while it ran, which StopRoutine had to leave.
    e.handle.destroy();
    e.handle = {};
  }
}

void Scheduler::StopRoutine(const Component& owner, std::string_view name) {
  for (auto& e : routines) {
    if (e->owner != &owner || e->name != name || e->state == RoutineState::Finished ||
        e->state == RoutineState::Stopped)
      continue;
    e->state = RoutineState::Stopped;
    // A routine that stops itself is destroyed once it has suspended.
    if (!e->running && e->handle) {
      e->handle.destroy();
      e->handle = {};
    }
  }
  if (depth == 0) Sweep();
}

bool Scheduler::IsRunning(const Component& owner, std::string_view name) const {
  for (auto& e : routines)
    if (e->owner == &owner && e->name == name &&
        (e->state == RoutineState::Waiting || e->state == RoutineState::Running))
      return true;
  return false;
}

int Scheduler::RoutineCount() const {
  int n = 0;
  for (auto& e : routines)
    if (e->state == RoutineState::Waiting) ++n;
  return n;
}

void Scheduler::Invoke(Component& owner, std::string name, double dueTime, long frame,
                       std::function<void()> call) {
  auto c = std::make_unique<Call>();
  c->owner = &owner;
  c->name = std::move(name);
  c->due = dueTime;
  c->setFrame = frame;
  c->call = std::move(call);
  calls.push_back(std::move(c));
}

void Scheduler::CancelInvoke(const Component& owner, std::string_view name) {
  for (auto& c : calls)
    if (c->owner == &owner && (name.empty() || c->name == name)) c->done = true;
  if (depth == 0) Sweep();
}

bool Scheduler::IsInvoking(const Component& owner, std::string_view name) const {
  for (auto& c : calls)
    if (!c->done && c->owner == &owner && c->name == name) return true;
  return false;
}

void Scheduler::StopAll(const Component& owner) {
  StopRoutines(owner);
  CancelInvoke(owner, "");
}

void Scheduler::StopRoutines(const Component& owner) {
  for (auto& e : routines) {
    if (e->owner != &owner) continue;
    if (e->state == RoutineState::Waiting || e->state == RoutineState::Running) {
      e->state = RoutineState::Stopped;
      if (!e->running && e->handle) {
        e->handle.destroy();
        e->handle = {};
      }
    }
  }
  if (depth == 0) Sweep();
}

void Scheduler::ResumeDue(double now, long frame) {
  ++depth;
  // Taken once: routines started during the pass land behind it and have already run to their
  // first wait.
  size_t count = routines.size();
  for (size_t i = 0; i < count; ++i) {
    Entry& e = *routines[i];
    // A wait begun in frame 10 is passed over until frame 11, however short it is.
    if (e.state != RoutineState::Waiting || e.setFrame >= frame) continue;
    auto kind = e.handle.promise().wait.kind;
    if (kind == RoutineWait::Kind::EndOfFrame) continue;
    if (kind == RoutineWait::Kind::Seconds && now + kTimeSlack < e.wakeTime) continue;
    Resume(e, now, frame);
  }
  --depth;
  if (depth == 0) Sweep();
}

void Scheduler::ResumeEndOfFrame(double now, long frame) {
  ++depth;
  size_t count = routines.size();
  for (size_t i = 0; i < count; ++i) {
    Entry& e = *routines[i];
    // There is no setFrame check here, so a wait begun earlier in the same frame ends in this
    // pass.
    if (e.state != RoutineState::Waiting) continue;
    if (e.handle.promise().wait.kind != RoutineWait::Kind::EndOfFrame) continue;
    // Each waiting routine resumes at most once a pass; one that waits for the end of the
    // frame again from here resumes in the next frame's pass.
    Resume(e, now, frame);
  }
  --depth;
  if (depth == 0) Sweep();
}

void Scheduler::RunDueCalls(double now, long frame) {
  ++depth;
  size_t count = calls.size();
  for (size_t i = 0; i < count; ++i) {
    Call& c = *calls[i];
    if (c.done || c.setFrame >= frame || now + kTimeSlack < c.due) continue;
    // Marked before it runs, so this entry no longer counts for IsInvoking inside the call, and an
    // Invoke of the same name adds a new one.
    c.done = true;
    auto fn = std::move(c.call);
    Guarded("Invoke " + c.name + " of " + c.owner->Describe(), fn);
  }
  --depth;
  if (depth == 0) Sweep();
}

double Scheduler::NextDueTime() const {
  double next = std::numeric_limits<double>::infinity();
  for (auto& e : routines) {
    if (e->state != RoutineState::Waiting) continue;
    // A wait tied to frames has no time of its own, which -1 tells the caller; infinity means that
    // nothing is waiting.
    if (e->handle.promise().wait.kind != RoutineWait::Kind::Seconds) return -1;
    next = std::min(next, e->wakeTime);
  }
  for (auto& c : calls)
    if (!c->done) next = std::min(next, c->due);
  return next;
}

void Scheduler::Sweep() {
  std::erase_if(routines, [](const std::unique_ptr<Entry>& e) {
    return e->state == RoutineState::Finished || e->state == RoutineState::Stopped;
  });
  std::erase_if(calls, [](const std::unique_ptr<Call>& c) { return c->done; });
}

}  // namespace engine
