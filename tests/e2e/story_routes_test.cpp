// `amourette routes` plays every branch of small stories through the game and reports what a
// player would run into.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"

namespace {

using testing_support::ProgramResult;
using testing_support::RunProgram;

const std::string kFixtures = std::string(AMOURETTE_FIXTURES_DIR) + "/routes/";

ProgramResult Routes(const std::vector<std::string>& args) {
  std::vector<std::string> all{"routes"};
  all.insert(all.end(), args.begin(), args.end());
  return RunProgram(AMOURETTE_BINARY, all);
}

struct StoryCase {
  const char* story;
  int exitCode;
  std::vector<std::string> said;  // lines or parts of lines of the report, in this order
  bool errorLines = false;        // the story makes the game write error lines
};

TEST(StoryRoutes, ReportsWhatEachStoryRunsInto) {
  const StoryCase cases[] = {
      {"clean",
       0,
       {"play 1: chapter 1: answers 1; scenes scene_1 scene_2 scene_3\n",
        "play 2: chapter 1: answers 2; scenes scene_1 scene_3\n",
        // The waiting chapter opens by a video, then by waiting out its time.
        "play 3: chapter 2 (opened by a video): answers 1; scenes scene_4 scene_5\n",
        "play 4: chapter 2 (opened by waiting): answers 2; scenes scene_4 scene_5\n",
        "coverage: 4 plays; 5 of 5 scenes reached, 4 of 4 answers chosen, 12 of 12 actions run\n",
        "every branch was played cleanly\n"}},
      {"dead_end",
       1,
       {"play 1: chapter 1: answers none; scenes scene_1; did not reach the end-of-chapter menu\n",
        "scenes never reached (1):\n  chapter 1, scene_2 (a way leads there, but no play took "
        "it)\n",
        "chapter 1, scene_1: a dead end: nothing left to press", "not every branch"}},
      {"loop",
       1,
       {"did not reach the end-of-chapter menu\n", "chapter 1, scene_3 (no branch leads to it)\n",
        "a loop: 17 scenes without reaching the chapter's end (last: scene_2 scene_1 scene_2 "
        "scene_1 scene_2 scene_1)"},
       true},
      {"unreachable_scene",
       1,
       {"play 1: chapter 1: answers none; scenes scene_1 scene_3\n",
        "scenes never reached (1):\n  chapter 1, scene_2 (no branch leads to it)\n",
        "not every branch"}},
      {"answer_never_offered",
       1,
       {"play 4: chapter 1: answers 4; scenes scene_1 scene_2\n",
        "answers never chosen (1):\n  chapter 1, scene_1: the answer \"Fly\" to \"How do you get "
        "there?\" was never chosen\n",
        "actions never run (1):\n  chapter 1, scene_1: SoundOn_Clock on the answer \"Fly\" never "
        "ran\n"}},
      // Chapter 4's answer is carried to chapter 5, which starts at one scene or the other.
      {"variant_start",
       0,
       {"play 4: chapter 4: answers 1; scenes scene_19\n",
        "play 5: chapter 4: answers 2; scenes scene_19\n",
        "play 6: chapter 5: answers none; scenes scene_19a scene_20\n",
        "play 7: chapter 5: answers none; scenes scene_19b scene_20\n",
        "every branch was played cleanly\n"}},
      // A chapter nobody can open is passed over; the next one is still played.
      {"first_chapter_closed",
       1,
       {"play 1: chapter 1: answers none; scenes none; did not reach the end-of-chapter menu\n",
        "play 2: chapter 2: answers 1; scenes scene_4 scene_5\n",
        "chapter 1, MainMenu: chapter 1 is closed in the chapter list (play 1)\n"}},
      {"line_too_long",
       1,
       {"problems (1):\n  chapter 1, scene_1: the line \"The bus smells",
        "everybody else here.\": too long for the speech box: 4 rows where 3 fit"}},
  };
  for (const StoryCase& c : cases) {
    SCOPED_TRACE(c.story);
    const ProgramResult r = Routes({"--resources", kFixtures + c.story});
    EXPECT_EQ(r.exitCode, c.exitCode) << r.out << r.err;
    size_t from = 0;
    for (const std::string& part : c.said) {
      const size_t at = r.out.find(part, from);
      EXPECT_NE(at, std::string::npos) << "missing, or out of order: " << part << "\n" << r.out;
      if (at != std::string::npos) from = at + part.size();
    }
    EXPECT_EQ(r.out.find("error line") != std::string::npos, c.errorLines) << r.out;
  }
}

TEST(StoryRoutes, PlaysTheStoryInTheLanguageAsked) {
  // The fixture has its scenes in English only: in French every scene file is missing, which a
  // route meets as a scene that shows nothing.
  const ProgramResult r = Routes({"--resources", kFixtures + "clean", "--language", "_fr"});
  EXPECT_EQ(r.exitCode, 1) << r.out;
  EXPECT_NE(r.out.find("XML/1/_fr/scene_1"), std::string::npos) << r.out;
}

TEST(StoryRoutes, SaysWhyAStoryCannotBePlayed) {
  testing_support::TempFolder noChapters;
  noChapters.Write("XML/StoryBook.xml", "<book><chapter name=\"1\" state=\"End\"/></book>");
  testing_support::TempFolder allClosed;
  allClosed.Write("XML/StoryBook.xml",
                  "<book><chapter name=\"1\" state=\"Lock\"><scene name=\"scene_1\" "
                  "numOfCharacter=\"1\"/></chapter><chapter name=\"2\" state=\"End\"/></book>");
  struct BadCase {
    std::vector<std::string> args;
    int exitCode;
    const char* said;
  };
  const BadCase cases[] = {
      {{"--resources", noChapters.Path().string()}, 1, "the story book has no story chapter"},
      {{"--resources", allClosed.Path().string()}, 1, "every chapter of the story book is closed"},
      {{"--resources", "/no/such/folder"}, 2, "--resources: '/no/such/folder'"},
      {{"--language", "_xx"}, 2, "--language: '_xx' is not a language code"},
      {{"--language"}, 2, "--language needs a value"},
      {{"--fast"}, 2, "unknown argument '--fast'"},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.said);
    const ProgramResult r = Routes(c.args);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.out << r.err;
    EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
    EXPECT_EQ(r.out.find("play 1"), std::string::npos) << r.out;
  }
}

}  // namespace
