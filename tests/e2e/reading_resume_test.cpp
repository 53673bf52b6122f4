/*
 * Reads one chapter in two sessions of the real binary that share a data folder. The first session
 * stops when the case's condition holds; the second opens the same chapter and plays it to the end
 * menu with the answers not yet used. The lines of both are then joined into one reading and
 * compared with the lines the story files give for the same scenes and answers.
 */
#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/ChapterPlayer.h"
#include "tests/support/StoryFiles.h"
#include "tests/support/StoryGame.h"
#include "tests/support/TempFolder.h"

// The player quits in the middle of a chapter and starts the game again with the same data
// folder: reading goes on where it stopped, and the chapter reads as if it had not stopped.

namespace {

using namespace testing_support;

const std::string kStory = std::string(AMOURETTE_SOURCE_DIR) + "/assets/story";
// The whole path must match, so objects below an answer button, such as a label, do not count.
const std::regex kAnswerButton("^Canvas/Panel/Talk/Choiceser/Buttons/Answer[0-9]$");

bool AnswersOnScreen(const std::vector<ShownObject>& screen) {
  for (const ShownObject& shown : screen)
    if (shown.buttonOn && std::regex_match(shown.path, kAnswerButton)) return true;
  return false;
}

using PutDown = std::function<bool(const ChapterPlay&, const std::vector<ShownObject>&)>;

// The answers and scenes describe the whole chapter, not one session. There must be at least as
// many answers as choices made before putDownWhen stops the first session, as the rest are handed
// to the second.
struct ResumeCase {
  const char* name;
  int chapter;
  std::vector<int> answers;
  std::vector<std::string> scenes;
  PutDown putDownWhen;
};

// GoogleTest prints a failing case with this operator, so it shows the name instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const ResumeCase& c) { return out << c.name; }

class ReadingResume : public testing::TestWithParam<ResumeCase> {};

TEST_P(ReadingResume, TheNextStartGoesOnWhereThePlayerQuitAndTheChapterReadsAsOne) {
  const ResumeCase& c = GetParam();
  TempFolder data;
  PlayRules first;
  first.answers = c.answers;
  first.until = c.putDownWhen;
  std::unique_ptr<HeadlessSession> game = OpenChapter(AMOURETTE_BINARY, data.Path(), c.chapter);
  ChapterPlay before = PlayToEndOfChapter(*game, first);
  ASSERT_TRUE(before.putDown) << before.stuck;
  // The first game has to be closed before the second one opens the same data folder.
  ASSERT_EQ(game->Finish(), 0) << game->Errors();
  const bool atQuestion = AnswersOnScreen(before.lastScreen);

  PlayRules again;
  // Answers already used are dropped: with {0, 1, 0, 0, 0} and two choices made, the second
  // session gets {0, 0, 0}.
  again.answers.assign(c.answers.begin() + static_cast<long>(before.choices.size()),
                       c.answers.end());
  game = OpenChapter(AMOURETTE_BINARY, data.Path(), c.chapter);
  ChapterPlay after = PlayToEndOfChapter(*game, again);
  EXPECT_EQ(game->Finish(), 0) << game->Errors();
  ASSERT_TRUE(after.ReachedEndMenu()) << after.stuck;
  ASSERT_FALSE(after.scenes.empty());
  EXPECT_EQ(after.scenes.front(), before.scenes.back());

  // What the player left is on screen again: the line, by the same speaker, or the question
  // in its open panel.
  ASSERT_FALSE(before.lines.empty());
  ASSERT_FALSE(after.lines.empty());
  EXPECT_EQ(after.lines.front().text, before.lines.back().text);
  if (atQuestion) {
    ASSERT_FALSE(after.choices.empty());
    EXPECT_EQ(after.choices.front().scene, before.scenes.back());
    // A question is also recorded as a line, so the last line before quitting is the text of the
    // open question.
    EXPECT_EQ(after.choices.front().question, before.lines.back().text);
  } else {
    EXPECT_EQ(after.lines.front().speaker, before.lines.back().speaker);
  }
  // The line left on screen is read in both sessions, so one copy goes: 10 lines before and 20
  // after make 29, not 30.
  std::vector<PlayedLine> read = before.lines;
  read.pop_back();
  read.insert(read.end(), after.lines.begin(), after.lines.end());

  std::vector<WrittenLine> written = LinesAlong(kStory, "_usa", c.scenes, c.answers, "Player");
  // The loop covers only the shorter list; the size check after it catches lines missing or left
  // over at the end. It stops at the first wrong text, since one skipped line would shift all the
  // later ones and bury the cause.
  for (size_t i = 0; i < std::min(read.size(), written.size()); ++i) {
    std::string shown = read[i].text;
    std::erase(shown, '\n');
    EXPECT_EQ(shown, written[i].text) << i;
    EXPECT_EQ(read[i].scene, written[i].scene) << i;
    if (shown != written[i].text) break;
  }
  EXPECT_EQ(read.size(), written.size());
  // Two known error messages are tolerated in the second session; any other fails the test.
  for (const std::string& line : after.LogLines("[error] "))
    EXPECT_TRUE(line.rfind("[error] Action bez parametara: ", 0) == 0 ||
                line == "[error] currentScene >= listStoryScene.Count")
        << line;
}

// The cases differ only in their first answer, and all of them are expected to pass through these
// scenes.
const std::vector<std::string> kChapter2 = {"scene_6", "scene_7", "scene_9", "scene_10"};

INSTANTIATE_TEST_SUITE_P(
    QuittingInChapter2, ReadingResume,
    testing::Values(ResumeCase{"AtALineOfALaterScene",
                               2,
                               {0, 1, 0, 0, 0},
                               kChapter2,
                               [](const ChapterPlay& p, const std::vector<ShownObject>&) {
                                 // Holds once two more lines have followed a line of scene_7. The
                                 // size check comes first because the unsigned subtraction would
                                 // wrap with fewer than three lines.
                                 return p.lines.size() >= 3 &&
                                        p.lines[p.lines.size() - 3].scene == "scene_7";
                               }},
                    ResumeCase{"InTheMiddleOfAResponse",
                               2,
                               {2, 1, 0, 0, 0},
                               kChapter2,
                               [](const ChapterPlay& p, const std::vector<ShownObject>&) {
                                 // rfind from position 0 tests only the start of the text, so the
                                 // rest of the line may differ.
                                 return !p.lines.empty() &&
                                        p.lines.back().text.rfind("...Or not.", 0) == 0;
                               }},
                    ResumeCase{"WhileTheAnswersAreOffered",
                               2,
                               {1, 1, 0, 0, 0},
                               kChapter2,
                               [](const ChapterPlay&, const std::vector<ShownObject>& screen) {
                                 // Stops with a question open, which is what makes the test take
                                 // its atQuestion branch.
                                 return AnswersOnScreen(screen);
                               }}),
    [](const testing::TestParamInfo<ResumeCase>& info) { return std::string(info.param.name); });

}  // namespace
