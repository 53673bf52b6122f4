#pragma once

#include <optional>
#include <string>

namespace game::checker {

// How the speech box shows a line: the player's name put in and wrapped the way the text box
// does it, for a language.
struct SpeechBoxFit {
  int rows = 1;
  int width = 40;            // characters a row holds in that language
  bool wordTooWide = false;  // a single word wider than a row
};

// Rows the box has room for: a spoken line, and a question, which shares the question panel
// with its answers.
inline constexpr int kLineRows = 3;
inline constexpr int kQuestionRows = 2;

SpeechBoxFit FitInSpeechBox(const std::string& text, const std::string& language);

// What is wrong with a text that should fit in `rows` rows, or nothing.
std::optional<std::string> SpeechBoxProblem(const std::string& text, const std::string& language,
                                            int rows);

}  // namespace game::checker
