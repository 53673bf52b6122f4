#pragma once

#include <string>

#include "app/checker/CheckContext.h"
#include "game/story/StoryScene.h"

namespace game::checker {

// Checks a scene as the reader filled it from one language's file: speakers the book does not
// know, actions, emotion pictures, answer thumbnails and texts too long for the speech box.
void CheckSceneContent(const StoryScene& scene, const std::string& resource,
                       const std::string& language, CheckContext& context);

}  // namespace game::checker
