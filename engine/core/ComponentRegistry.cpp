/*
 * Finds the ComponentClass of a registered name or C++ type. byName owns the entries and byType
 * only points into them, so both lookups reach the same object. Argument kinds are also turned
 * into text and back here.
 */
#include "engine/core/ComponentRegistry.h"

namespace engine {

const Operation* ComponentClass::FindOperation(std::string_view opName) const {
  // The nearest class wins, so an operation of a derived class hides one of the same name in its
  // base.
  for (const ComponentClass* c = this; c; c = c->base) {
    auto it = c->operations.find(opName);
    if (it != c->operations.end()) return &it->second;
  }
  return nullptr;
}

ComponentClass& ComponentRegistry::Add(const std::string& name, std::type_index type) {
  // A name registered again keeps its ComponentClass object, so pointers to it held by components
  // and derived classes stay valid; its operations start empty.
  auto& slot = byName[name];
  if (!slot) slot = std::make_unique<ComponentClass>();
  slot->name = name;
  slot->operations.clear();
  byType.insert_or_assign(type, slot.get());
  return *slot;
}

ComponentClass* ComponentRegistry::FindMutable(std::type_index type) {
  auto it = byType.find(type);
  return it == byType.end() ? nullptr : it->second;
}

const ComponentClass* ComponentRegistry::Find(std::string_view name) const {
  auto it = byName.find(name);
  return it == byName.end() ? nullptr : it->second.get();
}

const ComponentClass* ComponentRegistry::Find(std::type_index type) const {
  auto it = byType.find(type);
  return it == byType.end() ? nullptr : it->second;
}

const char* ArgKindName(ArgKind kind) {
  switch (kind) {
    case ArgKind::None:
      return "none";
    case ArgKind::Int:
      return "int";
    case ArgKind::Float:
      return "float";
    case ArgKind::String:
      return "string";
    case ArgKind::Bool:
      return "bool";
    case ArgKind::Object:
      return "object";
  }
  return "none";
}

bool ParseArgKind(const std::string& name, ArgKind& kind) {
  for (ArgKind k : {ArgKind::None, ArgKind::Int, ArgKind::Float, ArgKind::String, ArgKind::Bool,
                    ArgKind::Object}) {
    // Comparing with ArgKindName keeps both directions in step; an unknown name leaves kind
    // untouched.
    if (name == ArgKindName(k)) {
      kind = k;
      return true;
    }
  }
  return false;
}

}  // namespace engine
