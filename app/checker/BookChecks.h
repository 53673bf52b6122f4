#pragma once

#include <string>

#include "app/checker/CheckContext.h"

namespace game::checker {

// What the game relies on in the book beyond its format: story chapters first, numbered from
// 1, then an end entry; scene names that are unique; a picture for every chapter entry.
void CheckBookContent(const std::string& resource, CheckContext& context);

}  // namespace game::checker
