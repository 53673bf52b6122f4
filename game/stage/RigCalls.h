#pragma once

#include <stdexcept>
#include <string>

#include "engine/core/Component.h"

namespace game {

// The stage drives each rig through the named operations of its rig component, so a rig is
// whatever component registers under this class name with ChangeEmotion (int), Talk (bool),
// SetClothes (string), SetHair (string) and ResetLocalPosition.
inline constexpr const char* kRigClass = "ActorControl";

// Calls one rig operation; a rig that cannot take it (its error is already logged) throws, so
// the stage's caller ends its step with its own failure line.
inline void CallRig(engine::Component& rig, const char* operation, const engine::Arg& arg = {}) {
  if (!rig.CallOperation(operation, arg))
    throw std::runtime_error(std::string("rig refused ") + operation);
}

}  // namespace game
