#pragma once

#include <set>
#include <string>

#include "app/checker/CheckReport.h"

namespace engine {
class Resources;
}

namespace game::checker {

// The interface texts the language manager reads from each language file.
inline constexpr int kInterfaceTexts = 34;

// The codes of the languages that have a language file ("XML/Language/Language" + code).
std::set<std::string> LanguageFileCodes(const engine::Resources& resources);

// Reports a language file that does not read, has fewer than 34 entries or more, or whose
// code the game does not offer.
void CheckLanguageFile(const engine::Resources& resources, const std::string& code,
                       CheckReport& report);

}  // namespace game::checker
