#pragma once

#include <string_view>
#include <vector>

namespace game::checker {

// What a story action's parameter must be, as far as a file can tell.
enum class ParameterKind {
  Any,          // free text (an animation name, a clothes name, "On" or anything else)
  PlaySound,    // a name of the sound manager's play table (effects and music)
  StopSound,    // a name of its stop table
  SceneTarget,  // a scene id of the book, or "Check"
  Integer,      // a decimal integer
  Hairstyle,    // a HairType member name
  Actor,        // an actor of the book
};

struct ActionRule {
  std::string_view name;
  std::vector<ParameterKind> parameters;  // the parameters its handler reads, in order
};

// The story actions the action dispatcher knows, by their exact names; null for a name it
// does not know.
const ActionRule* FindActionRule(std::string_view name);

}  // namespace game::checker
