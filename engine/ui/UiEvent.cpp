/*
 * Reads event bindings from scene elements and carries them out when an event fires. FromNode
 * converts literal arguments once, at load, and clears `valid` when something cannot be read. Run
 * checks that flag first, then looks up the target and any object argument afresh on each call.
 */
#include "engine/ui/UiEvent.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/SettingsReader.h"

namespace engine {

EventBinding EventBinding::FromNode(const Node& node, std::string_view owner) {
  EventBinding b;
  SettingsReader read(node, std::string(owner) + " " + node.tag);
  read.Read("target", b.target);
  read.Read("component", b.component);
  read.Read("op", b.op);
  read.Read("arg", b.arg);
  read.Read("enabled", b.enabled);
  // An empty target means the firing object itself, the same as ".".
  if (b.target.empty()) b.target = ".";
  if (b.op.empty()) {
    read.Bad("op", "", "an operation name");
    b.valid = false;
  }
  const std::string* written = read.Find("kind");
  std::string kind = written ? *written : "none";
  read.WarnUnknown();
  if (!ParseArgKind(kind, b.kind)) {
    read.Bad("kind", kind, "none, int, float, string, bool or object");
    b.valid = false;
    return b;
  }
  switch (b.kind) {
    // An object argument stays as the path in `arg`; it can only be resolved from the firing
    // object, which Run receives.
    case ArgKind::None:
    case ArgKind::Object:
      break;
    case ArgKind::String:
      b.value = b.arg;
      break;
    case ArgKind::Int: {
      int v = 0;
      if (ParseInt(b.arg, v)) {
        b.value = v;
      } else {
        read.Bad("arg", b.arg, "a whole number");
        b.valid = false;
      }
      break;
    }
    case ArgKind::Float: {
      float v = 0;
      if (ParseFloat(b.arg, v)) {
        b.value = v;
      } else {
        read.Bad("arg", b.arg, "a number");
        b.valid = false;
      }
      break;
    }
    case ArgKind::Bool: {
      bool v = false;
      if (ParseBool(b.arg, v)) {
        b.value = v;
      } else {
        read.Bad("arg", b.arg, "true or false");
        b.valid = false;
      }
      break;
    }
  }
  return b;
}

void EventBinding::Run(GameObject& from, std::string_view where) const {
  std::string what = std::string(where) + ": " + component + "." + op;
  if (!valid) {
    Log::Error(what + " is not a usable binding");
    return;
  }
  World& world = from.GetWorld();
  GameObject* target = world.ResolvePath(from, this->target);
  if (!target) {
    Log::Error(what + ": no object " + this->target);
    return;
  }
  // Works on a copy because Run is const and an object argument is filled in per call, leaving
  // `value` as parsed.
  Arg argument = value;
  if (kind == ArgKind::Object) {
    GameObject* object = world.ResolvePath(from, arg);
    if (!object) {
      Log::Error(what + ": no object " + arg + " to pass");
      return;
    }
    argument = object->GetRef();
  }
  // The object itself is not one of its components, so this name is handled before GetComponent.
  // The kind test also guards the std::get<bool> below.
  if (component == "GameObject") {
    if (op == "SetActive" && kind == ArgKind::Bool) {
      target->SetActive(std::get<bool>(argument));
      return;
    }
    Log::Error(what + ": an object only takes SetActive with a bool");
    return;
  }
  Component* c = target->GetComponent(component);
  if (!c) {
    Log::Error(what + ": no " + component + " on " + target->Path());
    return;
  }
  c->CallOperation(op, argument);
}

}  // namespace engine
