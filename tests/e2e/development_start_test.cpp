/*
 * Starts the real program without a window and with --chapter, feeds it commands, and judges it by
 * three things: the exit code, the commands' answers on standard output and the log on standard
 * error.
 */
#include <gtest/gtest.h>

#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"

namespace {

using testing_support::RunProgram;
using testing_support::TempFolder;

TEST(DevelopmentStart, TheGameStartsInTheChosenChapter) {
  TempFolder data;
  const std::string story = std::string(AMOURETTE_FIXTURES_DIR) + "/playback/transitions";
  testing_support::ProgramResult r = RunProgram(
      AMOURETTE_BINARY,
      {"--headless", "--data-dir", data.Path().string(), "--resources", story, "--chapter", "3"},
      "scene\nwait 1\nscene\nprefs currentChapter\n");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  // --chapter counts from 1 and the stored currentChapter from 0, so 3 is kept as 2. The first
  // answer already names scene_3: the chapter is loaded before any command is read.
  EXPECT_EQ(r.out, "scene scene_3 -1\nscene scene_3 -1\ncurrentChapter = 2\n");
  EXPECT_NE(r.err.find("[info] Application.LoadLevel - scene_3"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("[error]"), std::string::npos) << r.err;
}

TEST(DevelopmentStart, AChapterWithoutScenesIsAMistakeAndPlaysNothing) {
  TempFolder data;
  TempFolder story;
  // Chapter 1 is in the book but has no scene element, so it is found and yet has nothing to play.
  story.Write("XML/StoryBook.xml",
              "<book><actor name=\"Narator\" texture=\"narrator\" isRigged=\"0\"/>"
              "<chapter name=\"1\" state=\"Unlock\"/><chapter name=\"2\" state=\"End\"/>"
              "</book>");
  testing_support::ProgramResult r =
      RunProgram(AMOURETTE_BINARY,
                 {"--headless", "--data-dir", data.Path().string(), "--resources",
                  story.Path().string(), "--chapter", "1"},
                 "scene\n");
  EXPECT_EQ(r.exitCode, 1) << r.err;
  EXPECT_EQ(r.out, "") << "no command was run";
  EXPECT_NE(r.err.find("[error] --chapter 1: chapter 1 has no scenes"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("no chapter 1 to play"), std::string::npos) << r.err;
}

}  // namespace
