#pragma once

#include <string>

#include "game/localisation/LanguageManager.h"

namespace testing_support {

// Sets the interface language for one test and puts the previous one back afterwards.
class ChosenLanguage {
 public:
  explicit ChosenLanguage(std::string code) : previous(game::LanguageManager::chosenLanguage) {
    game::LanguageManager::chosenLanguage = std::move(code);
  }
  ~ChosenLanguage() { game::LanguageManager::chosenLanguage = previous; }
  ChosenLanguage(const ChosenLanguage&) = delete;
  ChosenLanguage& operator=(const ChosenLanguage&) = delete;

 private:
  std::string previous;
};

}  // namespace testing_support
