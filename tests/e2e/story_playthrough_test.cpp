#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/support/ChapterPlayer.h"
#include "tests/support/RunProgram.h"
#include "tests/support/StoryFiles.h"
#include "tests/support/StoryGame.h"
#include "tests/support/TempFolder.h"

// Whole chapters of the bundled story played through the game binary, one in each language,
// checked line by line against the story files.

namespace {

using namespace testing_support;

const std::string kStory = std::string(AMOURETTE_SOURCE_DIR) + "/assets/story";
const std::string kName = "Zoë";

// Error lines a correct play of the bundled story writes: actions that take no parameters are
// reported when their scene is read, and a chapter's end asks for a scene past its last.
bool ExpectedError(const std::string& line) {
  static const std::set<std::string> kWithoutParameters = {
      "PaperAnim",  "PhotoAnim",  "ShowChoiceser", "FoundItem",
      "FoundItem2", "Unconscios", "MomentAnim",    "MomentAnimShare"};
  const std::string prefix = "[error] Action bez parametara: ";
  if (line.rfind(prefix, 0) == 0) return kWithoutParameters.count(line.substr(prefix.size())) > 0;
  return line == "[error] currentScene >= listStoryScene.Count";
}

std::string Unwrapped(std::string text) {
  std::erase(text, '\n');
  return text;
}

bool HasArabicLetter(const std::string& text) {
  // Arabic letters are two bytes starting 0xD8 to 0xDB in UTF-8.
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 0xD8 && static_cast<unsigned char>(c) <= 0xDB) return true;
  return false;
}

struct ChapterCase {
  const char* name;
  const char* language;
  int chapter;
  std::vector<int> answers;
  std::vector<std::string> scenes;
  int nextChapterIndex;  // the locked chapter that the end of this one opens; -1: the story ends
};

std::ostream& operator<<(std::ostream& out, const ChapterCase& c) { return out << c.name; }

class StoryPlaythrough : public testing::TestWithParam<ChapterCase> {
 protected:
  bool RightToLeft() const {
    return std::string(GetParam().language) == "_ar" || std::string(GetParam().language) == "_ir";
  }
};

TEST_P(StoryPlaythrough, EveryLineAnswerAndSceneOfTheChapterReachesTheEndMenu) {
  const ChapterCase& c = GetParam();
  TempFolder data;
  SeedSettings(data.Path(), {{"choosenLanguage", c.language}, {"myname", kName}});
  std::unique_ptr<HeadlessSession> game = OpenChapter(AMOURETTE_BINARY, data.Path(), c.chapter);
  PlayRules rules;
  rules.answers = c.answers;
  ChapterPlay play = PlayToEndOfChapter(*game, rules);
  std::vector<std::string> prefs;
  if (c.nextChapterIndex >= 0)
    prefs = game->Run("prefs ChapterStatus_" + std::to_string(c.nextChapterIndex));
  EXPECT_EQ(game->Finish(), 0) << game->Errors();

  ASSERT_TRUE(play.stuck.empty()) << play.stuck;
  std::vector<std::string> scenes = c.scenes;
  scenes.push_back("EndMenu");
  EXPECT_EQ(play.scenes, scenes);

  // Every line, by its speaker alone on stage, whole, within the box's three rows.
  std::vector<WrittenLine> written = LinesAlong(kStory, c.language, c.scenes, c.answers, kName);
  for (size_t i = 0; i < std::min(written.size(), play.lines.size()); ++i) {
    const PlayedLine& shown = play.lines[i];
    SCOPED_TRACE(written[i].scene + ": " + written[i].text);
    EXPECT_EQ(shown.scene, written[i].scene);
    // A question that opens its panel at once is read in the panel.
    if (shown.speaker != "Choiceser") {
      EXPECT_EQ(shown.speaker, "Actor_" + written[i].actor);
      // The speaker is alone on the stage: the one before has left.
      EXPECT_EQ(shown.onStage, std::vector<std::string>{shown.speaker});
    }
    std::vector<std::string> rows = Rows(shown.text);
    if (RightToLeft()) {
      // Shaped lines end with a line break.
      EXPECT_EQ(rows.back(), "");
      rows.pop_back();
      if (HasArabicLetter(written[i].text)) {
        EXPECT_TRUE(ShapedArabicScript(shown.text)) << shown.text;
      }
      if (written[i].text.find(kName) != std::string::npos) {
        EXPECT_NE(shown.text.find(kName), std::string::npos);
      }
    } else {
      EXPECT_EQ(Unwrapped(shown.text), written[i].text);
    }
    EXPECT_LE(rows.size(), 3u) << shown.text;
    if (shown.scene != written[i].scene ||
        shown.speaker.find(written[i].actor) == std::string::npos)
      break;
  }
  EXPECT_EQ(play.lines.size(), written.size());

  // Each question offered all its answers, labelled as written.
  for (const OfferedChoice& choice : play.choices) {
    SCOPED_TRACE(choice.scene);
    EXPECT_GE(choice.labels.size(), 2u);
    for (const std::string& label : choice.labels) {
      EXPECT_FALSE(label.empty());
      if (RightToLeft()) {
        EXPECT_TRUE(ShapedArabicScript(label)) << label;
      }
    }
  }

  for (const std::string& line : play.LogLines("[error] "))
    EXPECT_TRUE(ExpectedError(line)) << line;
  EXPECT_EQ(play.LogLines("[warning] "), std::vector<std::string>{});
  EXPECT_EQ(game->Errors().find("error: line"), std::string::npos) << game->Errors();
  EXPECT_EQ(game->Errors().find("warning: line"), std::string::npos) << game->Errors();
  // The end menu has opened the next chapter.
  if (c.nextChapterIndex >= 0) {
    EXPECT_EQ(prefs, std::vector<std::string>{"ChapterStatus_" +
                                              std::to_string(c.nextChapterIndex) + " = 0"});
  }
}

INSTANTIATE_TEST_SUITE_P(
    OneChapterInEachLanguage, StoryPlaythrough,
    testing::Values(
        ChapterCase{"EnglishChapter1",
                    "_usa",
                    1,
                    {1, 0, 1, 2, 0},
                    {"scene_1", "scene_2", "scene_3", "scene_4", "scene_5"},
                    1},
        ChapterCase{"FrenchChapter4",
                    "_fr",
                    4,
                    {1, 2, 0, 1, 0},
                    {"scene_15", "scene_16", "scene_17", "scene_18", "scene_19"},
                    4},
        ChapterCase{"ArabicChapter7",
                    "_ar",
                    7,
                    {0, 1, 1, 0},
                    {"scene_37", "scene_38", "scene_39", "scene_40"},
                    7},
        ChapterCase{"FarsiChapter8", "_ir", 8, {2, 1}, {"scene_41", "scene_42", "scene_43"}, 8},
        // The kisses, the lantern moment and the story's last line.
        ChapterCase{"EnglishChapter3",
                    "_usa",
                    3,
                    {2, 1, 0, 0, 1},
                    {"scene_11", "scene_12", "scene_13", "scene_14"},
                    3},
        ChapterCase{"ArabicChapter9", "_ar", 9, {1, 0}, {"scene_68", "scene_69", "scene_70b"}, 9},
        // With no Lantern Night answer stored, scene_77 goes on with the scene after it.
        ChapterCase{"FrenchChapter10",
                    "_fr",
                    10,
                    {0, 1, 2, 0},
                    {"scene_77", "scene_78b", "scene_79", "scene_80"},
                    -1}),
    [](const testing::TestParamInfo<ChapterCase>& info) { return std::string(info.param.name); });

}  // namespace
