#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Arg.h"
#include "engine/base/Fault.h"
#include "engine/base/Node.h"

namespace engine {

class Component;
class GameObject;

// A call bound in a scene file, e.g.
//   <onClick target="Canvas" component="MenuManager" op="ShowMenu" kind="object"
//   arg="Canvas/Options"/>
// The target is an object reference (World::ResolvePath from the widget's own object; "." is
// the object itself) resolved when the event fires; the operation is called on the first
// component of that class there. component="GameObject" reaches the object itself (SetActive).
struct EventBinding {
  std::string target = ".";
  std::string component;
  std::string op;
  ArgKind kind = ArgKind::None;
  std::string arg;  // as written; an object reference for kind object
  Arg value;        // the parsed argument for int, float, string and bool
  bool enabled = true;
  bool valid = true;  // false when the element could not be read; it keeps its index

  // Reads one binding element. Problems are warnings naming the file and line; the binding
  // then stays in its place (indexes count every element) but does nothing.
  static EventBinding FromNode(const Node& node, std::string_view owner);
  // Resolves the target and makes the call; an error log line when it cannot.
  void Run(GameObject& from, std::string_view where) const;
};

// An event of a widget: the bindings from the scene file, each switchable by its index, then
// the listeners added at run time. Invoke runs every binding that is on, in file order, and then
// every listener in the order they were added; each one runs guarded, so a fault in one is an
// error log line and the others still run. A copy (a cloned widget) keeps the bindings but not
// the run-time listeners, which belong to the code that added them.
template <class... A>
class UiEvent {
 public:
  using Listener = std::function<void(A...)>;

  UiEvent() = default;
  UiEvent(const UiEvent& other) : bindings(other.bindings) {}
  UiEvent& operator=(const UiEvent& other) {
    bindings = other.bindings;
    listeners.clear();
    return *this;
  }

  // Returns an id for RemoveListener.
  int AddListener(Listener fn) { return Add(std::move(fn), {}, false); }
  // A listener that lapses (and is dropped) once its guard component has been destroyed.
  int AddListener(const Component& guard, Listener fn);
  bool RemoveListener(int id) {
    return std::erase_if(listeners, [id](const Entry& e) { return e.id == id; }) > 0;
  }
  // Removes the run-time listeners; the scene file's bindings stay.
  void RemoveAllListeners() { listeners.clear(); }
  size_t ListenerCount() const { return listeners.size(); }

  void AddBinding(EventBinding b) { bindings.push_back(std::move(b)); }
  // Reads every child element of `node` with this tag as a binding.
  void ReadBindings(const Node& node, std::string_view tag, std::string_view owner) {
    for (const Node* child : node.Children(tag))
      bindings.push_back(EventBinding::FromNode(*child, owner));
  }
  const std::vector<EventBinding>& Bindings() const { return bindings; }
  size_t BindingCount() const { return bindings.size(); }
  bool BindingEnabled(size_t index) const {
    return index < bindings.size() && bindings[index].enabled;
  }
  // False when there is no binding at that index.
  bool SetBindingEnabled(size_t index, bool on) {
    if (index >= bindings.size()) return false;
    bindings[index].enabled = on;
    return true;
  }

  // `owner` is the widget's object (bindings resolve their targets from it); `where` names the
  // event in log lines ("onClick of Button on Canvas/Play").
  void Invoke(GameObject& owner, std::string_view where, A... args) {
    auto bound =
        bindings;  // an operation may switch bindings or listeners; this call runs the old set
    for (size_t i = 0; i < bound.size(); ++i) {
      if (!bound[i].enabled) continue;
      Guarded(std::string(where) + " " + std::to_string(i), [&] { bound[i].Run(owner, where); });
    }
    std::erase_if(listeners, [](const Entry& e) { return e.guarded && e.guard.expired(); });
    auto current = listeners;
    for (const Entry& e : current) {
      if (e.guarded && e.guard.expired()) continue;
      Guarded(where, [&] { e.fn(args...); });
    }
  }

 private:
  struct Entry {
    int id = 0;
    Listener fn;
    std::weak_ptr<const Component> guard;
    bool guarded = false;
  };
  int Add(Listener fn, std::weak_ptr<const Component> guard, bool guarded) {
    int id = nextId++;
    listeners.push_back({id, std::move(fn), std::move(guard), guarded});
    return id;
  }

  std::vector<EventBinding> bindings;
  std::vector<Entry> listeners;
  int nextId = 1;
};

}  // namespace engine

#include "engine/core/Component.h"

namespace engine {
template <class... A>
int UiEvent<A...>::AddListener(const Component& guard, Listener fn) {
  return Add(std::move(fn), guard.weak_from_this(), true);
}
}  // namespace engine
