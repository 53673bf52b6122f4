#pragma once

#include "app/checker/CheckReport.h"
#include "game/story/XmlSource.h"

namespace game::checker {

// Elements and attributes the reader does not know, which it passes over in silence: most
// often a misspelt name whose value never reaches the game.
void CheckBookShape(const XmlSource& book, CheckReport& report);
void CheckSceneShape(const XmlSource& scene, CheckReport& report);

}  // namespace game::checker
