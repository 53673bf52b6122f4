#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"

namespace engine {

struct ControllerParse {
  // Empty only when the text is not an animator document at all; otherwise every element
  // that could be read, with the broken ones left out.
  std::shared_ptr<const AnimatorController> controller;
  // "<source>:<line>: <problem>", one per problem found.
  std::vector<std::string> errors;
};

// Reads an animator controller document (the format is described in assets/README.md).
ControllerParse ParseAnimatorController(std::string_view text, std::string_view source);

}  // namespace engine
