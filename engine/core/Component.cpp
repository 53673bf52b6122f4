/*
 * Carries out what a component does through its owner: switching on and off, routines, delayed
 * calls and operations called by name. Routines and delayed calls go to the world's scheduler
 * together with the component and a name, by which they are later stopped or queried.
 * CallOperation finds the name in the component's class, converts the argument and runs the
 * operation. Members that go straight to the world need an owner; SetEnabled, Describe and
 * CallOperation also cope without one.
 */
#include "engine/core/Component.h"

#include <optional>
#include <typeinfo>

#include "engine/base/Fault.h"
#include "engine/base/Log.h"
#include "engine/base/Numbers.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// A named call may arrive with text (a native callback, a scene binding) for an operation of
// another kind; convert when the text reads as that kind.
bool Convert(const Arg& in, ArgKind want, Arg& out) {
  if (KindOf(in) == want) {
    out = in;
    return true;
  }
  // An operation that takes nothing accepts any argument and drops it.
  if (want == ArgKind::None) {
    out = std::monostate{};
    return true;
  }
  if (const auto* text = std::get_if<std::string>(&in)) {
    int whole = 0;
    float number = 0;
    bool flag = false;
    // The whole text must read as the wanted kind: "12" fits an Int operation, "1.5" does not.
    if (want == ArgKind::Int && ParseInt(*text, whole)) {
      out = whole;
      return true;
    }
    if (want == ArgKind::Float && ParseFloat(*text, number)) {
      out = number;
      return true;
    }
    if (want == ArgKind::Bool && ParseBool(*text, flag)) {
      out = flag;
      return true;
    }
    return false;
  }
  // Whole numbers widen to Float, but a Float is refused for an Int operation, even 3.0.
  if (const int* i = std::get_if<int>(&in); i && want == ArgKind::Float) {
    out = static_cast<float>(*i);
    return true;
  }
  return false;
}

}  // namespace

Transform& Component::GetTransform() const { return owner->GetTransform(); }

World& Component::GetWorld() const { return owner->GetWorld(); }

std::string Component::ClassName() const {
  if (klass) return klass->name;
  // Without a registered class the name comes from the runtime type, and its spelling depends on
  // the compiler.
  return typeid(*this).name();
}

std::string Component::Describe() const {
  return ClassName() + " on " + (owner ? owner->Path() : std::string("nothing"));
}

void Component::SetEnabled(bool on) {
  // Setting the same value again neither wakes nor sleeps the component, nor marks the world
  // changed.
  if (enabled == on) return;
  enabled = on;
  // Without an owner only the flag is stored.
  if (!owner) return;
  if (on)
    GetWorld().Wake(*this);
  else
    GetWorld().Sleep(*this);
  GetWorld().MarkChanged();
}

void Component::StartRoutine(std::string name, Routine routine) {
  World& w = GetWorld();
  // Looks at the object's place in the hierarchy, not at this component's own enabled flag. A
  // refused routine is dropped, not kept for later.
  if (!owner->ActiveInHierarchy()) {
    Log::Error("StartRoutine " + name + ": " + Describe() + " is not active");
    return;
  }
  w.GetScheduler().StartRoutine(*this, std::move(name), std::move(routine), w.Time(),
                                w.FrameCount());
}

void Component::StopRoutine(std::string_view name) {
  GetWorld().GetScheduler().StopRoutine(*this, name);
}

void Component::StopAllRoutines() { GetWorld().GetScheduler().StopRoutines(*this); }

bool Component::IsRoutineRunning(std::string_view name) const {
  return GetWorld().GetScheduler().IsRunning(*this, name);
}

void Component::Invoke(std::string operation, float seconds) {
  // The name is needed twice, as the key for cancelling and inside the call, so it is copied
  // before the move. The operation is looked up only when the call runs, so an unknown name is
  // logged then and not here.
  std::string op = operation;
  InvokeAfter(std::move(operation), seconds, [this, op] { CallOperation(op); });
}

void Component::InvokeAfter(std::string name, float seconds, std::function<void()> call) {
  World& w = GetWorld();
  // The scheduler gets an absolute time: a delay of 2 seconds asked for at time 10 is passed on as
  // 12.
  w.GetScheduler().Invoke(*this, std::move(name), w.Time() + seconds, w.FrameCount(),
                          std::move(call));
}

void Component::CancelInvoke(std::string_view name) {
  GetWorld().GetScheduler().CancelInvoke(*this, name);
}

bool Component::IsInvoking(std::string_view name) const {
  return GetWorld().GetScheduler().IsInvoking(*this, name);
}

bool Component::HasOperation(std::string_view name) const {
  return klass && klass->FindOperation(name);
}

bool Component::CallOperation(std::string_view name, const Arg& arg) {
  // Declared first and held until the function returns, so that the lookup, the operation and the
  // error reports all happen within it.
  std::optional<World::Scope> entered;
  if (owner) entered.emplace(owner->GetWorld());
  const Operation* op = klass ? klass->FindOperation(name) : nullptr;
  if (!op) {
    Log::Error(ClassName() + " has no operation " + std::string(name) + " (on " +
               (owner ? owner->Path() : std::string("nothing")) + ")");
    return false;
  }
  Arg converted;
  if (!Convert(arg, op->kind, converted)) {
    Log::Error(std::string("Operation ") + std::string(name) + " of " + Describe() + " takes " +
               ArgKindName(op->kind) + ", not " + ArgKindName(KindOf(arg)));
    return false;
  }
  // Every call by name is a fault boundary: content (bindings, messages, callbacks, events)
  // reaches code this way, and a fault must not take its caller down with it.
  try {
    op->call(*this, converted);
  } catch (...) {
    LogFault(std::string(name) + " of " + Describe(), std::current_exception());
  }
  // True means that the operation was found and its argument fitted. It is also the result when
  // the operation threw, which then shows only in the log.
  return true;
}

}  // namespace engine
