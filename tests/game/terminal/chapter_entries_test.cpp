/*
 * Checks how the main menu and its chapter list come out as text choices. For each check the
 * interface is read into a TextScreen, the describer rewrites it in place, and labels or details
 * are compared. Simulated seconds then take a waiting chapter from its countdown to open. A screen
 * is a snapshot, so it has to be read again after the clock has moved.
 */
#include <gtest/gtest.h>

#include "engine/host/TextScreen.h"
#include "game/terminal/ScreenDescriber.h"
#include "tests/game/chapters/MenuWorld.h"

// The main menu's chapter row as the text mode reads it.

namespace game {
namespace {

struct ChapterChoices : ::testing::Test, testing::MenuWorld {
  ScreenDescriber describer;

  engine::TextScreen Screen() {
    engine::TextScreen screen = engine::ReadInterface(world);
    describer.Describe(world, screen);
    return screen;
  }
  // The choice whose label starts so; fails the test when there is none.
  static engine::TextChoice Choice(const engine::TextScreen& screen, const std::string& start) {
    // The first match wins: "Chapter 1" also begins "Chapter 10, closed", but chapter 1 stands
    // earlier in the list. The choice is returned by value, so it outlives a temporary screen.
    for (const engine::TextChoice& choice : screen.choices)
      if (choice.label.starts_with(start)) return choice;
    ADD_FAILURE() << "no choice " << start;
    return {};
  }
};

TEST_F(ChapterChoices, EachEntryIsItsTitleAndStateAndTheTimeLeftIsWhatChangesByItself) {
  EnterMainMenu();
  std::vector<std::string> labels;
  for (const engine::TextChoice& choice : Screen().choices) labels.push_back(choice.label);
  EXPECT_EQ(labels, (std::vector<std::string>{"Play", "Options", "Like Us", "More Stories"}))
      << "the icon buttons go by their names";

  ShowChapters();
  labels.clear();
  engine::TextScreen screen = Screen();
  for (const engine::TextChoice& choice : screen.choices) labels.push_back(choice.label);
  EXPECT_EQ(labels, (std::vector<std::string>{
                        "Back", "Chapter 1, open", "Chapter 2, closed", "Chapter 3, waiting",
                        "Chapter 4, closed", "Chapter 5, closed", "Chapter 6, waiting",
                        "Chapter 7, closed", "Chapter 8, closed", "Chapter 9, closed",
                        "Chapter 10, closed", "Lighthouse Hearts, another of our stories",
                        "Summer Camp Crush, another of our stories"}))
      << "every entry, scrolled into view or not; the end is no choice";
  EXPECT_EQ(Choice(screen, "Chapter 3").detail, "01:00 min left; a video opens it now");
  EXPECT_EQ(Choice(screen, "Chapter 1").detail, "");

  Seconds(30);
  EXPECT_EQ(Choice(Screen(), "Chapter 3").label, "Chapter 3, waiting");
  EXPECT_EQ(Choice(Screen(), "Chapter 3").detail, "30 s left; a video opens it now");
  // 30 + 31 seconds pass the one-minute wait by a second, so the check does not fall on the
  // boundary.
  Seconds(31);
  EXPECT_EQ(Choice(Screen(), "Chapter 3").label, "Chapter 3, open") << "its time is up";
  EXPECT_EQ(Choice(Screen(), "Chapter 3").detail, "");
}

}  // namespace
}  // namespace game
