#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Component;

// Runs the frame-spanning routines and the delayed calls of every component of one world.
// Everything is keyed by its owning component and a name; an owner's routines and calls end
// when the owner is destroyed or its object deactivated.
class Scheduler {
 public:
  enum class RoutineState { Waiting, Running, Finished, Stopped };

  Scheduler();
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  void StartRoutine(Component& owner, std::string name, Routine routine, double now, long frame);
  void StopRoutine(const Component& owner, std::string_view name);
  bool IsRunning(const Component& owner, std::string_view name) const;
  int RoutineCount() const;

  void Invoke(Component& owner, std::string name, double dueTime, long frame,
              std::function<void()> call);
  void CancelInvoke(const Component& owner, std::string_view name);  // empty name: all
  bool IsInvoking(const Component& owner, std::string_view name) const;

  void StopRoutines(const Component& owner);
  void StopAll(const Component& owner);  // routines and delayed calls

  // Frame passes.
  void ResumeDue(double now, long frame);    // timed and next-frame waits
  void RunDueCalls(double now, long frame);  // delayed calls
  void ResumeEndOfFrame(double now, long frame);

  // Earliest time a timed wait or delayed call is due (for hosts that sleep when idle);
  // negative when something waits for a frame, infinity when nothing waits.
  double NextDueTime() const;

 private:
  struct Entry;
  struct Call;
  void Resume(Entry& e, double now, long frame);
  void Sweep();

  std::vector<std::unique_ptr<Entry>> routines;
  std::vector<std::unique_ptr<Call>> calls;
  int depth = 0;  // >0 while a pass runs; removal waits for the sweep
};

}  // namespace engine
