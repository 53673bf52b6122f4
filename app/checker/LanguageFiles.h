#pragma once

#include <set>
#include <string>

#include "app/checker/CheckReport.h"

namespace engine {
class Resources;
}

namespace game::checker {

// The codes of the languages that have a language file ("XML/Language/Language" + code).
std::set<std::string> LanguageFileCodes(const engine::Resources& resources);

// Reports a language file that does not read, has fewer or more entries than the game has
// interface texts, or whose code the game does not offer.
void CheckLanguageFile(const engine::Resources& resources, const std::string& code,
                       CheckReport& report);

}  // namespace game::checker
