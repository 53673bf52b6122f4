// The story files' whole numbers read by the game's one rule for numbers: blanks around them
// and a sign are fine, anything that is no whole number stops the read where it stands.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.h"
#include "game/story/Parser.h"
#include "game/story/StoryBook.h"

namespace game {
namespace {

bool Read(StoryBook& book, const std::string& text, StoryProblems& problems) {
  engine::LogCapture quiet;
  return Parser::ReadBookText(
      book, text, "XML/StoryBook", [](int) { return -1; }, &problems);
}

TEST(StoryNumbers, WholeNumbersMayHaveBlanksAndASign) {
  StoryBook book;
  StoryProblems problems;
  EXPECT_TRUE(Read(book, R"(<book>
  <chapter name=" +1 " state="Unlock"><scene name="scene_1" numOfCharacter="  2 "/></chapter>
  <chapter name="2" state="End"/>
  <actor name="Ana" texture="Ana" isRigged=" 1"/>
</book>)",
                   problems));
  EXPECT_TRUE(problems.Empty());
  ASSERT_EQ(book.listChapter.size(), 2u);
  EXPECT_EQ(book.listChapter[0].listStoryScene.at(0).numOfCharacter, 2);
  EXPECT_TRUE(book.dicActorsData.at("Ana").isRigged);
}

TEST(StoryNumbers, WhatIsNoWholeNumberStopsTheRead) {
  for (const char* value : {"nan", "inf", "1.5", "+-2", "2 3", ""}) {
    SCOPED_TRACE(std::string("'") + value + "'");
    StoryBook book;
    StoryProblems problems;
    EXPECT_FALSE(Read(book,
                      std::string("<book>\n<chapter name=\"1\" state=\"Unlock\">\n") +
                          "<scene name=\"scene_1\" numOfCharacter=\"" + value +
                          "\"/>\n</chapter>\n</book>",
                      problems));
    ASSERT_EQ(problems.List().size(), 1u);
    EXPECT_EQ(problems.List()[0].line, 3);
    EXPECT_EQ(problems.List()[0].message,
              std::string("\"numOfCharacter\" of scene is not an integer: \"") + value + "\"");
  }
}

}  // namespace
}  // namespace game
