#include <gtest/gtest.h>

#include <string>

#include "game/localisation/ArabicShaper.h"
#include "game/localisation/LanguageManager.h"
#include "game/playback/TextBox.h"
#include "game/playback/TextLayout.h"
#include "game/state/GlobalVariables.h"
#include "tests/support/GameStateBinding.h"

namespace game {
namespace {

using testing_support::GameStateBinding;

struct WrapCase {
  const char* what;
  std::string text;
  std::string wrapped;
};

class EnglishFormat : public ::testing::TestWithParam<WrapCase> {
 protected:
  EnglishFormat() { LanguageManager::chosenLanguage() = "_usa"; }

  GameStateBinding state;
};

TEST_P(EnglishFormat, WrapsAtFortyCharacters) {
  EXPECT_EQ(TextBox::FormatLine(GetParam().text), GetParam().wrapped) << GetParam().what;
}

const std::string a35(35, 'a');

INSTANTIATE_TEST_SUITE_P(
    Wrapping, EnglishFormat,
    ::testing::Values(
        WrapCase{"forty characters stay on one line", "The lantern keeper waited at the harbor.",
                 "The lantern keeper waited at the harbor."},
        WrapCase{"exactly forty", std::string(40, 'x'), std::string(40, 'x')},
        WrapCase{"forty-one characters wrap", "The lantern keeper waited by the old pier",
                 "The lantern keeper waited by the old \npier"},
        WrapCase{"a word ending at 39 stays", a35 + " bbb c", a35 + " bbb \nc"},
        WrapCase{"a word reaching 40 moves down", a35 + " bbbb c", a35 + " \nbbbb c"},
        WrapCase{"a long word is not split", std::string(50, 'w'), "\n" + std::string(50, 'w')},
        WrapCase{"two spaces give an empty word", a35 + "  bb cc", a35 + "  bb \ncc"},
        WrapCase{"breaks in the text are not split points",
                 "One\ntwo three four five six seven eight nine",
                 "One\ntwo three four five six seven eight \nnine"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(TextBoxFormat, PutsInThePlayersNameBeforeWrapping) {
  GameStateBinding state;
  LanguageManager::chosenLanguage() = "_usa";
  GlobalVariables::strMyName() = "Philippa-Josephine";
  EXPECT_EQ(TextBox::FormatLine("Hi ****!"), "Hi Philippa-Josephine!");
  // 28 characters with the markers would not wrap; with the names put in they do.
  EXPECT_EQ(TextBox::FormatLine("**** and **** met at the bay"),
            "Philippa-Josephine and \nPhilippa-Josephine met at the bay");
  // A name that itself contains the marker is not replaced again.
  GlobalVariables::strMyName() = "**** ****";
  EXPECT_EQ(TextBox::FormatLine("A ****"), "A **** ****");
}

TEST(TextBoxFormat, RightToLeftWrapsAtFortyFiveMovesLeadingStopsAndShapesEachLine) {
  GameStateBinding state;
  for (const char* code : {"_ar", "_ir"}) {
    LanguageManager::chosenLanguage() = code;
    // "!" and ten words of four letters: 50 characters. The ninth word would end the first
    // line at 45, so it starts the second.
    const std::string word = "سلام";
    std::string logical = "!";
    for (int i = 0; i < 10; ++i) logical += (i ? " " : "") + word;
    std::string shown = TextBox::FormatLine(logical);
    size_t lineBreak = shown.find('\n');
    ASSERT_NE(lineBreak, std::string::npos) << code;
    std::string firstLine;
    for (int i = 0; i < 8; ++i) firstLine += word + " ";
    EXPECT_EQ(shown.substr(0, lineBreak), ArabicShaper::Shape(firstLine)) << code;
    // The leading "!" became a trailing "." of the whole text, after wrapping.
    EXPECT_EQ(shown.substr(lineBreak + 1), ArabicShaper::Shape(word + " " + word + ".")) << code;
    // Forty-five characters stay on one line.
    EXPECT_EQ(text_layout::CharacterCount(TextBox::FormatLine(std::string(45, '7'))), 45u);
  }
}

TEST(TextLayout, CountsAndCutsCharactersNotBytes) {
  EXPECT_EQ(text_layout::CharacterCount("aé\uFEFCz"), 4u);
  EXPECT_EQ(text_layout::Characters("aé\uFEFC"), (std::vector<std::string>{"a", "é", "\uFEFC"}));
  EXPECT_EQ(text_layout::SplitLines("\na\n\nb\n"),
            (std::vector<std::string>{"", "a", "", "b", ""}));
  // Two-byte letters count once: 39 of them fit, 41 wrap like Latin ones.
  std::string w19, w20;
  for (int i = 0; i < 19; ++i) w19 += "ب";
  w20 = w19 + "ب";
  EXPECT_EQ(text_layout::Wrap(w19 + " " + w19, 40), w19 + " " + w19);
  EXPECT_EQ(text_layout::Wrap(w20 + " " + w20, 40), w20 + " \n" + w20);
}

}  // namespace
}  // namespace game
