/*
 * Carries objects and components through their life: creation or cloning, waking, the hooks of
 * each frame, and destruction. Components enter the live list in ComponentAdded(), get Awake and
 * OnEnable once their object is active, and Start in a later StartPending(); Step() then walks
 * that list phase by phase. Destroy() only marks and queues, and FinishDestroys() does the removal
 * at the end of the frame. Batches hold back waking until a whole scene or clone is built.
 * Component hooks run inside try blocks, so one that throws is logged and the others still run.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <stdexcept>

#include "engine/base/Fault.h"
#include "engine/base/Log.h"
#include "engine/storage/Resources.h"
#include "engine/storage/SettingsStore.h"

namespace engine {

namespace {

// Worlds alive on this thread, in the order they were made, and the one entered now.
thread_local std::vector<World*> liveWorlds;
thread_local World* enteredWorld = nullptr;

// Compares addresses only and never follows the pointer, so a world that is already gone can be
// asked about. Null is never in the list.
bool IsAlive(const World* world) {
  return std::find(liveWorlds.begin(), liveWorlds.end(), world) != liveWorlds.end();
}

}  // namespace

World* World::CurrentOrNull() {
  if (enteredWorld != nullptr) return enteredWorld;
  return liveWorlds.empty() ? nullptr : liveWorlds.back();
}

World& World::Current() {
  World* world = CurrentOrNull();
  if (world == nullptr) throw std::logic_error("game state used with no world");
  return *world;
}

World::Scope::Scope(World& world) : previous(enteredWorld) { enteredWorld = &world; }

// Scopes nest, and the outer world may have been destroyed while this one was entered; it is
// restored only if it still exists.
World::Scope::~Scope() { enteredWorld = IsAlive(previous) ? previous : nullptr; }

World::World() { liveWorlds.push_back(this); }

World::~World() {
  {
    // Hooks run by the destruction below must reach this world through Current(), even when
    // another was made later.
    Scope entered(*this);
    // Components see their end like at any other destruction, persistent ones included.
    auto all = roots;
    // Walks a copy, since DestroyNow() takes each object out of roots.
    for (auto& r : all) DestroyNow(*r);
    roots.clear();
    // Cleared only after the OnDestroy hooks, which may still use these values.
    state.Clear();
  }
  std::erase(liveWorlds, this);
  // If this world was already entered before the destructor ran, the inner scope restored it, as
  // it was still listed then.
  if (enteredWorld == this) enteredWorld = nullptr;
}

// The tree owns the object; the returned pointer does not keep it alive.
GameObject* World::CreateObject(std::string name, GameObject* parent) {
  auto object = std::make_shared<GameObject>(*this, std::move(name));
  GameObject* raw = object.get();
  roots.push_back(object);
  if (parent) raw->SetParent(parent, false);
  MarkChanged();
  return raw;
}

// Copies the tree top down, linking parent and children directly. Components and children already
// marked for destruction are left out, and so are components whose class has no copy function,
// with a log entry. The persistent flag is not carried over, so a clone of a surviving object does
// not survive by itself.
std::shared_ptr<GameObject> World::CloneTree(const GameObject& original, GameObject* parent) {
  auto copy = std::make_shared<GameObject>(*this, original.name);
  copy->tag = original.tag;
  copy->activeSelf = original.activeSelf;
  copy->parent = parent;
  copy->transform.CopyFrom(original.transform);
  for (auto& c : original.components) {
    if (c->destroyed) continue;
    if (!c->klass || !c->klass->copy) {
      Log::Error("Instantiate: " + c->Describe() + " cannot be copied");
      continue;
    }
    std::shared_ptr<Component> cc = c->klass->copy(*c);
    cc->klass = c->klass;
    copy->Attach(std::move(cc));
  }
  for (auto& child : original.children) {
    if (child->destroyRequested) continue;
    copy->children.push_back(CloneTree(*child, copy.get()));
  }
  return copy;
}

GameObject* World::Instantiate(GameObject& original, GameObject* parent, bool worldPositionStays) {
  // The batch holds back Awake until the clone is complete, named, parented and placed. Inside an
  // outer batch, waking waits for the outer EndBatch().
  BeginBatch();
  std::shared_ptr<GameObject> top = CloneTree(original, nullptr);
  top->name += "(Clone)";
  GameObject* raw = top.get();
  roots.push_back(top);
  if (parent) {
    raw->SetParent(parent, false);
  }
  if (worldPositionStays) {
    // Must follow the parenting, because the world position is converted through the parent the
    // clone has now.
    raw->transform.SetPosition(original.transform.Position());
    raw->transform.SetRotation(original.transform.Rotation());
  }
  EndBatch();
  MarkChanged();
  return raw;
}

namespace {
// Names need not be unique, so a top whose subtree lacks the rest of the path does not end the
// search. For "A/B" with two objects named A, the second is tried when the first has no B.
GameObject* FindDown(const std::vector<GameObject*>& tops, std::string_view first,
                     std::string_view rest, bool includeHidden) {
  for (GameObject* top : tops) {
    if (top->Name() != first || top->IsDestroyRequested()) continue;
    if (!includeHidden && !top->ActiveSelf()) continue;
    GameObject* found = rest.empty() ? top : top->Find(rest);
    if (found && (includeHidden || found->ActiveInHierarchy())) return found;
  }
  return nullptr;
}

// Lists an object before its children, hidden ones included; this gives the searches their tree
// order.
void Collect(GameObject* o, std::vector<GameObject*>& out) {
  out.push_back(o);
  for (GameObject* c : o->Children()) Collect(c, out);
}
}  // namespace

GameObject* World::Find(std::string_view path, bool includeHidden) const {
  // A leading slash is dropped but does not pin the path to the top; the second search below still
  // applies.
  if (!path.empty() && path.front() == '/') path.remove_prefix(1);
  size_t slash = path.find('/');
  // "Canvas/Panel/Talk" splits into "Canvas" and "Panel/Talk". With no slash, substr takes the
  // whole path and rest stays empty, which makes FindDown() return the top itself.
  std::string_view first = path.substr(0, slash);
  std::string_view rest =
      slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  std::vector<GameObject*> tops = Roots();
  if (GameObject* found = FindDown(tops, first, rest, includeHidden)) return found;
  // Not from the top: the path may begin at any object of the tree.
  std::vector<GameObject*> all;
  for (GameObject* r : tops) Collect(r, all);
  return FindDown(all, first, rest, includeHidden);
}

GameObject* World::ResolvePath(const GameObject& from, std::string_view ref) const {
  if (ref.starts_with("./")) return from.Find(ref.substr(2));
  if (ref == ".") return const_cast<GameObject*>(&from);
  if (ref.starts_with("../")) {
    const GameObject* base = &from;
    // Each "../" climbs one level, and climbing past a root gives null. From C in A/B/C, "../../X"
    // looks for X below A, and "../" alone is B.
    while (ref.starts_with("../")) {
      if (!base->Parent()) return nullptr;
      base = base->Parent();
      ref.remove_prefix(3);
    }
    return ref.empty() ? const_cast<GameObject*>(base) : base->Find(ref);
  }
  return Find(ref, true);
}

std::vector<GameObject*> World::FindWithTag(std::string_view tag, bool includeHidden) const {
  std::vector<GameObject*> all, out;
  for (GameObject* r : Roots()) Collect(r, all);
  for (GameObject* o : all)
    if (o->Tag() == tag && !o->IsDestroyRequested() && (includeHidden || o->ActiveInHierarchy()))
      out.push_back(o);
  return out;
}

std::vector<GameObject*> World::Roots() const {
  std::vector<GameObject*> out;
  out.reserve(roots.size());
  for (auto& r : roots) out.push_back(r.get());
  return out;
}

void World::RemoveRoot(GameObject& object) {
  std::erase_if(roots, [&](const std::shared_ptr<GameObject>& r) { return r.get() == &object; });
}

// The object stays in the tree until the end of the frame, and its components still get their
// hooks until then. Searches skip it at once. The queue holds weak pointers, so an object that
// goes earlier leaves only an expired entry.
void World::Destroy(GameObject* object) {
  if (!object || object->destroyRequested) return;
  object->destroyRequested = true;
  pendingDestroy.push_back(object->weak_from_this());
}

void World::Destroy(Component* component) {
  if (!component || component->destroyed) return;
  // Unlike a destroyed object's components, this one drops out of the frame phases immediately;
  // OnDisable and OnDestroy follow in FinishDestroys().
  component->destroyed = true;
  pendingComponentDestroy.push_back(component->weak_from_this());
}

void World::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  if (object->parent) object->SetParent(nullptr, true);
  object->persistent = true;
}

// An object also counts as persistent when an ancestor is.
bool World::IsPersistent(const GameObject& object) const {
  for (const GameObject* o = &object; o; o = o->parent)
    if (o->persistent) return true;
  return false;
}

void World::ComponentAdded(Component& c) {
  Scope entered(*this);
  // Remembers the slot so that destruction can clear it without a search.
  c.liveIndex = live.size();
  live.push_back(&c);
  if (batchDepth > 0) {
    batchCreated.push_back(&c);
  } else if (c.owner->ActiveInHierarchy()) {
    Wake(c);
  }
  MarkChanged();
}

// Can be called repeatedly: the flags let Awake run once and OnEnable once per enabling. Each flag
// is set before its hook, so neither a nested call nor a hook that throws leads to a second run.
void World::Wake(Component& c) {
  if (c.destroyed || batchDepth > 0) return;
  if (!c.owner->ActiveInHierarchy()) return;
  if (!c.awakened) {
    c.awakened = true;
    try {
      c.Awake();
    } catch (...) {
      LogFault("Awake of " + c.Describe(), std::current_exception());
    }
  }
  // Checked again because Awake may have disabled or destroyed the component or hidden its object.
  if (c.enabled && !c.enabledNotified && !c.destroyed && c.owner->ActiveInHierarchy()) {
    c.enabledNotified = true;
    try {
      c.OnEnable();
    } catch (...) {
      LogFault("OnEnable of " + c.Describe(), std::current_exception());
    }
  }
}

void World::Sleep(Component& c) {
  // OnDisable answers an earlier OnEnable; without one there is nothing to undo.
  if (!c.enabledNotified) return;
  c.enabledNotified = false;
  try {
    c.OnDisable();
  } catch (...) {
    LogFault("OnDisable of " + c.Describe(), std::current_exception());
  }
}

namespace {
template <class F>
void ForEachActive(GameObject& o, F&& f) {
  if (!o.ActiveSelf()) return;
  // Iterates over a copy because a hook may add or remove components of this object.
  for (auto& c : std::vector(o.AllComponents())) f(*c);
  for (GameObject* child : o.Children()) ForEachActive(*child, f);
}
}  // namespace

void World::ObjectActivated(GameObject& o) {
  Scope entered(*this);
  if (batchDepth > 0) return;
  ForEachActive(o, [&](Component& c) { Wake(c); });
}

void World::ObjectDeactivated(GameObject& o) {
  Scope entered(*this);
  // o itself is hidden now; walk as if it were shown to reach what was active below it.
  auto visit = [&](auto& self, GameObject& x, bool top) -> void {
    // Objects hidden on their own below o were asleep already, and so is everything under them.
    if (!top && !x.ActiveSelf()) return;
    for (auto& c : std::vector(x.AllComponents())) {
      Sleep(*c);
      // Sleep() leaves routines and delayed calls running, so hiding the object has to end them
      // separately.
      scheduler.StopAll(*c);
    }
    for (GameObject* child : x.Children()) self(self, *child, false);
  };
  visit(visit, o, true);
}

void World::BeginBatch() { ++batchDepth; }

void World::EndBatch() {
  Scope entered(*this);
  // Only the outermost end goes on: a depth of 2 drops to 1 and returns, 1 drops to 0 and wakes.
  // An end without a begin is ignored.
  if (batchDepth == 0 || --batchDepth > 0) return;
  // Taken out first, so that a batch opened by one of the hooks below gathers its own list.
  std::vector<Component*> created = std::move(batchCreated);
  batchCreated.clear();
  // Everything of the batch is awake before anything is enabled or started.
  for (Component* c : created) {
    if (c->destroyed || c->awakened || !c->owner->ActiveInHierarchy()) continue;
    c->awakened = true;
    try {
      c->Awake();
    } catch (...) {
      LogFault("Awake of " + c->Describe(), std::current_exception());
    }
  }
  // Mostly OnEnable remains here, but a component whose object became active during the loop above
  // gets its Awake now too.
  for (Component* c : created) Wake(*c);
}

void World::WakeTree(GameObject& o) { ObjectActivated(o); }

template <class Hook>
void World::RunPhase(const char* phase, Hook hook) {
  // The count is fixed before the pass and slots are read by index, because hooks may add
  // components and make the vector reallocate. Destroyed ones leave a null slot, so the positions
  // of the rest hold.
  size_t n = live.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = live[i];
    if (!c || !c->started || !c->enabledNotified || c->destroyed) continue;
    try {
      hook(*c);
    } catch (...) {
      LogFault(std::string(phase) + " of " + c->Describe(), std::current_exception());
    }
  }
}

// A component added by a Start here waits for the next frame, as the count is taken first. One
// that is disabled stays pending until it is enabled.
void World::StartPending() {
  size_t n = live.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = live[i];
    if (!c || c->started || !c->awakened || !c->enabledNotified || c->destroyed) continue;
    c->started = true;
    try {
      c->Start();
    } catch (...) {
      LogFault("Start of " + c->Describe(), std::current_exception());
    }
  }
}

void World::QueueNativeCallback(std::string objectName, std::string method, std::string text) {
  nativeCallbacks.push_back({std::move(objectName), std::move(method), std::move(text)});
  // A host that sleeps while nothing changes must step to deliver it.
  MarkChanged();
}

void World::DeliverNativeCallbacks() {
  if (nativeCallbacks.empty()) return;
  // Callbacks queued while these are delivered go to the next frame.
  auto queue = std::move(nativeCallbacks);
  nativeCallbacks.clear();
  for (auto& cb : queue) {
    // Hidden objects are not searched, so a callback for one is logged and dropped.
    GameObject* target = Find(cb.objectName);
    if (!target) {
      Log::Error("Native callback " + cb.method + ": no object named " + cb.objectName);
      continue;
    }
    Guarded("Native callback " + cb.method + " on " + cb.objectName,
            [&] { target->SendMessage(cb.method, cb.text); });
  }
  MarkChanged();
}

void World::SetApplicationPaused(bool p) {
  Scope entered(*this);
  // Set before the hooks so that ApplicationPaused() already agrees with what they are told.
  paused = p;
  size_t n = live.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = live[i];
    if (!c || !c->enabledNotified || c->destroyed) continue;
    try {
      c->OnApplicationPause(p);
    } catch (...) {
      LogFault("OnApplicationPause of " + c->Describe(), std::current_exception());
    }
  }
}

void World::Step(double dt) {
  Scope entered(*this);
  ++frame;
  deltaTime = static_cast<float>(dt);
  time += dt;

  // 1. Native callbacks and input.
  DeliverNativeCallbacks();
  if (input.HasQueuedEvents()) MarkChanged();
  input.BeginFrame();
  RunPhase("EarlyUpdate", [](Component& c) { c.EarlyUpdate(); });
  // 2. Start.
  StartPending();
  // 3. Update, routines, delayed calls.
  RunPhase("Update", [](Component& c) { c.Update(); });
  // Routines and calls get the time fixed at the top of the step, so all code in a frame sees one
  // clock.
  scheduler.ResumeDue(time, frame);
  scheduler.RunDueCalls(time, frame);
  // 4. Animation.
  RunPhase("AnimationUpdate", [](Component& c) { c.AnimationUpdate(); });
  // 5. LateUpdate.
  RunPhase("LateUpdate", [](Component& c) { c.LateUpdate(); });
  // 6. Draw.
  if (drawHook) Guarded("Draw", [&] { drawHook(*this); });
  // 7. End of frame.
  scheduler.ResumeEndOfFrame(time, frame);
  // 8. Destruction and scene switch.
  FinishDestroys();
  // The first pass clears the tree before a scene switch; the second removes what the switch
  // itself marked for destruction, still within this frame.
  scenes.EndOfFrame();
  FinishDestroys();
}

// OnDisable comes before OnDestroy, and a component that never woke gets neither. Routines are
// stopped after the hooks so that any started there end too.
void World::DestroyComponentNow(Component& c) {
  c.destroyed = true;
  Sleep(c);
  if (c.awakened) {
    try {
      c.OnDestroy();
    } catch (...) {
      LogFault("OnDestroy of " + c.Describe(), std::current_exception());
    }
  }
  scheduler.StopAll(c);
  // The slot is emptied, not erased, since a pass may be walking the list and the other components
  // rely on their liveIndex.
  if (c.liveIndex < live.size() && live[c.liveIndex] == &c) live[c.liveIndex] = nullptr;
}

void World::DestroyNow(GameObject& object) {
  // The tree may hold the last reference, and the removal below would otherwise free the object
  // while it is still in use.
  std::shared_ptr<GameObject> keep = object.shared_from_this();
  object.destroyRequested = true;
  // Children go first, from a copy, because each removes itself from this object's list.
  for (auto& child : std::vector(object.children)) DestroyNow(*child);
  for (auto& c : object.components) DestroyComponentNow(*c);
  if (object.parent) {
    std::erase(object.parent->children, keep);
    object.parent = nullptr;
  } else {
    RemoveRoot(object);
  }
  MarkChanged();
}

void World::FinishDestroys() {
  // Hooks run here may destroy more, so the queues are drained until both stay empty.
  while (!pendingDestroy.empty() || !pendingComponentDestroy.empty()) {
    auto components = std::move(pendingComponentDestroy);
    pendingComponentDestroy.clear();
    for (auto& weak : components) {
      // Held until the end of the iteration, because erasing it from its owner may drop the last
      // other reference.
      std::shared_ptr<Component> held = weak.lock();
      Component* c = held.get();
      // Its object may have gone first; then the component went with it.
      if (!c || c->liveIndex >= live.size() || live[c->liveIndex] != c) continue;
      DestroyComponentNow(*c);
      GameObject* owner = c->owner;
      std::erase_if(owner->components,
                    [&](const std::shared_ptr<Component>& p) { return p.get() == c; });
    }
    // Hold every object first: destroying a parent releases its children.
    std::vector<std::shared_ptr<GameObject>> objects;
    for (auto& weak : pendingDestroy)
      if (auto o = weak.lock()) objects.push_back(std::move(o));
    pendingDestroy.clear();
    for (auto& o : objects) {
      // When a parent and its child are both queued, destroying the parent takes the child along
      // and clears its parent. The child is then neither under a parent nor among the roots, and
      // is skipped here.
      bool attached = o->parent ? std::find(o->parent->children.begin(), o->parent->children.end(),
                                            o) != o->parent->children.end()
                                : std::find(roots.begin(), roots.end(), o) != roots.end();
      if (attached) DestroyNow(*o);
    }
  }
  // Drop the slots of destroyed components.
  size_t out = 0;
  // Closes the gaps while keeping creation order: A, null, C becomes A, C, and C's liveIndex
  // changes from 2 to 1. The index must follow the slot, or DestroyComponentNow() could not find
  // it.
  for (size_t i = 0; i < live.size(); ++i) {
    if (!live[i]) continue;
    live[i]->liveIndex = out;
    live[out++] = live[i];
  }
  live.resize(out);
}

void World::DestroySceneObjects() {
  auto all = roots;
  // Checking the roots is enough, since a whole tree survives with its persistent root.
  for (auto& r : all)
    if (!r->persistent) DestroyNow(*r);
  FinishDestroys();
}

}  // namespace engine
