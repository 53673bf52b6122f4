#pragma once

#include <string>
#include <variant>

#include "engine/base/Ref.h"

namespace engine {

class GameObject;

// What a named operation takes: button bindings in scene files, animation events, named
// messages and native callbacks all call operations by name with one of these.
enum class ArgKind { None, Int, Float, String, Bool, Object };

using Arg = std::variant<std::monostate, int, float, std::string, bool, Ref<GameObject>>;

inline ArgKind KindOf(const Arg& arg) { return static_cast<ArgKind>(arg.index()); }
const char* ArgKindName(ArgKind kind);
// "int", "float", ...; false for an unknown name.
bool ParseArgKind(const std::string& name, ArgKind& kind);

}  // namespace engine
