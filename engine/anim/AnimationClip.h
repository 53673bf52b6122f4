#pragma once

#include <string>
#include <vector>

#include "engine/anim/AnimValue.h"
#include "engine/base/Arg.h"

namespace engine {

// One key of a curve. A linear key moves straight to the next key; a constant key holds its
// value until the next key's time.
struct CurveKey {
  float time = 0;
  AnimValue value;
  bool constant = false;
};

// Values over time for one property of one object (the controller's channel).
struct Curve {
  int channel = 0;
  ValueShape shape = ValueShape::Number;
  std::vector<CurveKey> keys;  // by time, at least one

  AnimValue Sample(float time) const;
};

// A named call at a time of a clip. `call` goes straight to the animator object's components;
// a `cue` instead names a moment that each scene binds to calls of its own on the Animator.
struct ClipEvent {
  float time = 0;
  std::string call;
  std::string cue;
  Arg arg;
};

struct AnimationClip {
  std::string name;
  float length = 0;  // seconds
  bool loop = false;
  std::vector<Curve> curves;
  std::vector<ClipEvent> events;  // by time
};

}  // namespace engine
