// Interface texts broken into lines that fit their widget, in both directions of writing.
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/localisation/TextFit.h"
#include "tests/support/GameStateBinding.h"

namespace game {
namespace {

TEST(TextFit, BreaksAtBlanksIntoLinesOfAtMostSoManyLetters) {
  struct Case {
    const char* text;
    std::size_t columns;
    bool rightToLeft;
    const char* lines;
  };
  const Case cases[] = {
      {"New chapter available", 30, false, "New chapter available"},
      {"Complete all previous chapters!", 20, false, "Complete all\nprevious chapters!"},
      {"a b c d e f", 3, false, "a b\nc d\ne f"},
      {"Unbreakablewordhere and more", 8, false, "Unbreakablewordhere\nand more"},
      {"No Internet connection!\nPlease turn it on.", 12, false,
       "No Internet\nconnection!\nPlease turn\nit on."},
      // Display order: the words read first stand on the right, so they make the first line.
      {"w5 w4 w3 w2 w1", 8, true, "w3 w2 w1\nw5 w4"},
      {"ééé ààà", 3, false, "ééé\nààà"},  // letters, not bytes
      {"", 5, false, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BreakIntoLines(c.text, c.columns, c.rightToLeft), c.lines) << c.text;
    if (std::string(c.text).find('\n') == std::string::npos) {
      EXPECT_EQ(JoinBrokenLines(c.lines, c.rightToLeft), c.text) << "joined again";
    }
  }
}

TEST(TextFit, AWidgetGetsLinesThatFitItsWidthAndANarrowOneKeepsWholeWords) {
  testing_support::GameStateBinding binding;
  engine::GameObject* object = binding.World().CreateObject("Message");
  object->GetTransform().MakeRect();
  auto* text = object->AddComponent<engine::Text>();
  text->SetFontSize(50);
  object->GetTransform().SetSizeDelta({600, 200});  // 20 letters of 30 points
  WriteFitted(*text, "Complete all previous chapters!", false);
  EXPECT_EQ(text->GetText(), "Complete all\nprevious chapters!");
  WriteFitted(*text, "Short", false);
  EXPECT_EQ(text->GetText(), "Short");
}

}  // namespace
}  // namespace game
