#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatedProperty.h"
#include "engine/anim/AnimationClip.h"

namespace engine {

enum class ParameterKind { Bool, Trigger };

struct Parameter {
  std::string name;
  ParameterKind kind = ParameterKind::Bool;
  bool defaultValue = false;
};

// A test on one parameter: a bool that must be true or false, or a trigger that must be set.
struct Condition {
  enum class Kind { IsTrue, IsFalse, Trigger };
  int parameter = 0;
  Kind kind = Kind::IsTrue;
};

struct Transition {
  static constexpr int anyState = -1;
  int from = anyState;
  int to = 0;
  std::vector<Condition> conditions;  // all must hold
  // In lengths of the source state's clip since the state was entered; the transition waits
  // for it.
  std::optional<float> exitTime;
  float duration = 0;   // seconds of cross-fade from the old state to the new one
  bool toSelf = false;  // an any-state transition may restart the state it leads to
};

struct State {
  std::string name;
  int clip = -1;  // index into the controller's clips; -1: a state that moves nothing
  float speed = 1;
  std::vector<int> transitions;  // indexes into the layer's transitions, in file order
};

struct Layer {
  std::string name;
  float weight = 1;
  int defaultState = 0;
  std::vector<State> states;
  std::vector<Transition> transitions;
  std::vector<int> anyStateTransitions;  // checked before the current state's own

  int FindState(std::string_view stateName) const;
};

// What a curve drives: a property of the object at a path below the animator's object
// ("" is that object itself).
struct Channel {
  std::string path;
  AnimatedProperty property = AnimatedProperty::LocalPosition;
  ValueShape shape = ValueShape::Vec3;
};

// A parsed animator controller asset. It is immutable and shared by every Animator that plays
// it; each Animator keeps its own parameters and playback.
struct AnimatorController {
  std::string source;  // resource path, for messages
  std::vector<Parameter> parameters;
  std::vector<Layer> layers;
  std::vector<AnimationClip> clips;
  std::vector<Channel> channels;
  std::vector<std::string> sprites;  // picture resource paths that sprite keys name

  int FindParameter(std::string_view name) const;
  int FindLayer(std::string_view name) const;
  int FindClip(std::string_view name) const;
  const AnimationClip* ClipOf(const State& state) const {
    return state.clip >= 0 ? &clips[state.clip] : nullptr;
  }
};

}  // namespace engine
