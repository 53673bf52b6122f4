#pragma once

#include <memory>

#include "app/checker/CheckReport.h"

namespace engine {
class Resources;
}

namespace game::checker {

// Reads the story in the resources as the game would (the book, every scene in every
// language, the language files, the pictures they name) and reports every problem found.
CheckReport CheckStory(std::shared_ptr<engine::Resources> resources);

}  // namespace game::checker
