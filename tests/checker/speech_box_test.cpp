// Lines are wrapped as the text box wraps them, with a long name for "****", and must fit the
// rows of the speech box.
#include <gtest/gtest.h>

#include <string>

#include "app/checker/SpeechBox.h"

namespace game::checker {
namespace {

std::string Words(int count) {  // "word word ...": five characters a word with its blank
  std::string text;
  for (int i = 0; i < count; ++i) text += (i ? " " : "") + std::string("word");
  return text;
}

TEST(SpeechBox, RowsAsTheTextBoxWrapsThem) {
  struct Case {
    std::string text;
    const char* language;
    int rows;
    bool wordTooWide;
  } cases[] = {
      {std::string(40, 'a'), "_usa", 1, false},  // exactly the width: no wrap
      {Words(8), "_usa", 1, false},              // 39 characters
      {Words(9), "_usa", 2, false},              // 44 characters
      {Words(9), "_ar", 1, false},               // Arabic rows hold 45
      {Words(24), "_usa", 3, false},             // eight words a row
      {Words(25), "_usa", 4, false},
      {"**** " + Words(6), "_usa", 2, false},  // the name counts at its long length
      {"Look: " + std::string(50, 'x'), "_usa", 2, true},
  };
  for (const Case& c : cases) {
    const SpeechBoxFit fit = FitInSpeechBox(c.text, c.language);
    EXPECT_EQ(fit.rows, c.rows) << c.text;
    EXPECT_EQ(fit.wordTooWide, c.wordTooWide) << c.text;
  }
}

TEST(SpeechBox, QuestionsHaveFewerRowsThanLines) {
  EXPECT_FALSE(SpeechBoxProblem(Words(24), "_usa", kLineRows));
  EXPECT_TRUE(SpeechBoxProblem(Words(24), "_usa", kQuestionRows));
  EXPECT_FALSE(SpeechBoxProblem(Words(16), "_usa", kQuestionRows));
}

}  // namespace
}  // namespace game::checker
