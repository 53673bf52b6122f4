#pragma once

#include <string>
#include <vector>

#include "app/checker/CheckContext.h"
#include "game/story/ActionStory.h"

namespace game::checker {

// Reports actions the dispatcher has no handler for, wrong parameter counts and parameters
// that name no sound, scene, hairstyle or actor.
void CheckActions(const std::vector<ActionStory>& actions, const std::string& resource, int line,
                  CheckContext& context);

}  // namespace game::checker
