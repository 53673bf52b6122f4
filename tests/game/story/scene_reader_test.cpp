/*
 * Reads scene files and scene texts into story items and checks the items, the actions the parser
 * adds to them, the problems it reports and the word count. An item gets its analytics action as
 * it is added to the scene, while the end-of-chapter actions follow only when the whole scene has
 * been read without a stop. The fixture reads the book first, since a scene read fills a
 * StoryScene that the book read has already made. The parser's scene name, item count and word
 * count stay readable after the call.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "game/state/GlobalVariables.h"
#include "game/story/Choices.h"
#include "game/story/Parser.h"
#include "tests/game/story/StoryTestText.h"
#include "tests/support/GameStateBinding.h"

namespace game {
namespace {

using engine::LogLevel;
using testing_support::GameStateBinding;
using testing_support::StoryFixture;

// The base story: its book read, the player's language set.
class SceneReader : public ::testing::Test {
 protected:
  SceneReader() : binding({StoryFixture("base")}) {
    GlobalVariables::strMyLanguage() = "_usa";
    GlobalVariables::storyBook() = GlobalVariables::NewStoryBook();
    Parser::ReadXMLBook(*GlobalVariables::storyBook(), GlobalVariables::GetResources(),
                        &GlobalVariables::GetChapterStatus);
    // The book read writes to the log as well; clearing it lets the tests compare the full error
    // list with what their own calls cause.
    log.Clear();
  }

  // Both numbers are list positions from 0, not names: Scene(2, 0) is scene_5 of chapter 3. The
  // reference points into the global book and is valid only as long as that book is.
  StoryScene& Scene(int chapter, int scene) {
    return GlobalVariables::storyBook()->listChapter[chapter].listStoryScene[scene];
  }

  // Declared before the binding, so it is built first and destroyed last and captures through the
  // binding's whole life.
  engine::LogCapture log;
  GameStateBinding binding;
};

TEST_F(SceneReader, ReadsEveryKindOfItemAndSkipsTheEnd) {
  StoryScene& scene = Scene(0, 0);
  ASSERT_TRUE(Parser::ReadScene(scene, binding.Resources(), "_usa"));
  EXPECT_EQ(ItemKinds(scene),
            (std::vector<std::string>{"Narator", "StoryLine", "Choices", "ChoicesHairClothes"}));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Preskacemo THE END, sekciju, ipak nam nije potrebna"));

  auto& narator = dynamic_cast<Narator&>(*scene.listStoryItems[0]);
  ASSERT_EQ(narator.listLines.size(), 2u);
  EXPECT_EQ(narator.listLines[0].actor, "Narator");
  EXPECT_EQ(narator.listLines[0].textLine, "It was a grey morning in the harbour.");
  // Analytics numbers count items as added: the skipped TheEnd takes no number.
  EXPECT_EQ(ActionTexts(narator.listLines[0].actions),
            (std::vector<std::string>{"SetClock_0800", "AnalitcStoryItem_1_0"}));
  EXPECT_TRUE(narator.listLines[1].actions.empty());

  auto& spoken = dynamic_cast<StoryLine&>(*scene.listStoryItems[1]);
  EXPECT_EQ(spoken.listLines[0].emotion, ActorEmotion::Joy);
  EXPECT_EQ(spoken.listLines[0].textLine, "Good morning, ****!");
  // "#" separates actions; the trailing one leaves an empty action behind.
  EXPECT_EQ(
      ActionTexts(spoken.listLines[0].actions),
      (std::vector<std::string>{"NextScene_2", "PlaySound_door", "", "AnalitcStoryItem_1_1"}));
  EXPECT_EQ(log.Count(LogLevel::Error, "Action prazana string."), 1);

  auto& question = dynamic_cast<Choices&>(*scene.listStoryItems[2]);
  ASSERT_NE(question.GetQuestion(), nullptr);
  EXPECT_EQ(question.GetQuestion()->textLine, "Will you come with me?");
  EXPECT_EQ(question.GetQuestion()->emotion, ActorEmotion::Surprise);
  EXPECT_EQ(ActionTexts(question.GetQuestion()->actions),
            std::vector<std::string>{"AnalitcStoryItem_1_2"});
  ASSERT_EQ(question.listResponses.size(), 2u);
  // The index from the file is kept, but answers refer to a response by its position in the list,
  // so this one is reached through 0 and not through 7.
  EXPECT_EQ(question.listResponses[0].index, 7);
  EXPECT_EQ(question.listResponses[0].listLines.size(), 2u);
  EXPECT_TRUE(question.listResponses[0].listLines[0].actions.empty())
      << "no analytics on responses";
  ASSERT_EQ(question.listAnswers.size(), 3u);
  EXPECT_EQ(question.listAnswers[1].textAnswer, "Not today");
  EXPECT_EQ(question.listAnswers[1].tex, "later");
  EXPECT_EQ(question.listAnswers[1].idResponse, 1);
  EXPECT_EQ(ActionTexts(question.listAnswers[0].actions), std::vector<std::string>{"Love_1"});
  EXPECT_EQ(question.listAnswers[2].textAnswer, "Of course") << "all text inside the element";

  auto& clothes = dynamic_cast<Choices&>(*scene.listStoryItems[3]);
  EXPECT_EQ(clothes.listResponses.size(), 1u) << "responses after answers are read too";
  EXPECT_EQ(log.Errors(), std::vector<std::string>{"Action prazana string."});

  EXPECT_TRUE(log.Contains(LogLevel::Info, "---------- parsiramo : scene_1"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "\t+ Finished Narator + 2"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "\t+ Finished StoryLine + 1"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "\t+ Finished Choices + 3 : 2"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "+ Finished ReadXMLScene + 4"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "--------------------   1   ---------------"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "+ Num of words = 27"));
  EXPECT_EQ(Parser::test_sceneNumWord(), 27);
  EXPECT_EQ(Parser::storyItemNum(), 4);
  EXPECT_EQ(Parser::sceneName(), "1");
}

TEST_F(SceneReader, LastScenesCarryTheEndOfChapterActionsOnTheirFirstLine) {
  // scene_2 opens with a question: the actions go after the question's own ones.
  StoryScene& lastOfFirst = Scene(0, 1);
  ASSERT_TRUE(lastOfFirst.isLast);
  ASSERT_TRUE(Parser::ReadScene(lastOfFirst, binding.Resources(), "_usa"));
  auto& question = dynamic_cast<Choices&>(*lastOfFirst.listStoryItems[0]);
  // The order is fixed: actions from the file, then analytics, then LoadFBVideo with the scene's
  // part of the name and Finished with the chapter's name. For scene_2 in chapter 1 that gives
  // LoadFBVideo_2 and Finished_1.
  EXPECT_EQ(ActionTexts(question.GetQuestion()->actions),
            (std::vector<std::string>{"Music_Calm", "AnalitcStoryItem_2_0", "LoadFBVideo_2",
                                      "Finished_1"}));
  auto& after = dynamic_cast<Narator&>(*lastOfFirst.listStoryItems[1]);
  EXPECT_EQ(ActionTexts(after.listLines[0].actions),
            std::vector<std::string>{"AnalitcStoryItem_2_1"});

  // scene_4a is the first of two last scenes and opens with spoken lines.
  StoryScene& firstEnding = Scene(1, 1);
  ASSERT_TRUE(Parser::ReadScene(firstEnding, binding.Resources(), "_usa"));
  auto& lines = dynamic_cast<StoryLine&>(*firstEnding.listStoryItems[0]);
  EXPECT_EQ(ActionTexts(lines.listLines[0].actions),
            (std::vector<std::string>{"Shake_1", "AnalitcStoryItem_4a_0", "LoadFBVideo_4a",
                                      "Finished_2"}));
  EXPECT_TRUE(log.Errors().empty());

  // A last scene that opens with a hair or clothes choice gets none of them.
  StoryScene& secondEnding = Scene(1, 2);
  ASSERT_TRUE(Parser::ReadScene(secondEnding, binding.Resources(), "_usa"));
  auto& hair = dynamic_cast<Choices&>(*secondEnding.listStoryItems[0]);
  EXPECT_EQ(ActionTexts(hair.GetQuestion()->actions),
            std::vector<std::string>{"AnalitcStoryItem_4b_0"});
  // The unsuitable opening item is logged as an error but does not fail the read, so the return
  // value alone does not show that the end-of-chapter actions are absent.
  EXPECT_EQ(log.Errors(), std::vector<std::string>{"Nije ni jedan od tipova: ChoicesHairClothes"});
}

TEST_F(SceneReader, ReadsASceneOnceUntilTheScenesAreClearedAndThenInTheNewLanguage) {
  StoryBook& book = *GlobalVariables::storyBook();
  book.ReadCurrentScene();
  ASSERT_EQ(Scene(0, 0).listStoryItems.size(), 4u);

  log.Clear();
  // A scene that already holds items is left alone and its item count is logged as an error, so a
  // repeated call cannot double the list.
  book.ReadCurrentScene();
  EXPECT_EQ(log.Errors(), std::vector<std::string>{"lista je puna 4"});
  EXPECT_EQ(Scene(0, 0).listStoryItems.size(), 4u);

  // Changing the language alone leaves the loaded text as it was, since a filled scene is not read
  // again. Emptying the scenes makes the next read pick up the _srb file, which holds one item
  // instead of four.
  GlobalVariables::strMyLanguage() = "_srb";
  book.ClearAllStoryItems();
  book.ReadCurrentScene();
  ASSERT_EQ(Scene(0, 0).listStoryItems.size(), 1u);
  auto& narator = dynamic_cast<Narator&>(*Scene(0, 0).listStoryItems[0]);
  EXPECT_EQ(narator.listLines[0].textLine, "Bilo je sivo jutro u luci.");

  book.SetCurrentChapter(9);
  log.Clear();
  book.ReadCurrentScene();
  EXPECT_EQ(log.Errors(), (std::vector<std::string>{"currentChapter < listChapter.Count",
                                                    "THE END OF STORY!!!!"}));
}

TEST_F(SceneReader, AMissingSceneFileIsReportedWithItsPath) {
  StoryProblems problems;
  EXPECT_FALSE(Parser::ReadScene(Scene(2, 0), binding.Resources(), "_usa", &problems));
  EXPECT_EQ(log.Errors(), std::vector<std::string>{"XML/3/_usa/scene_5: the file is missing"});
  const std::vector<StoryProblem> expected = {{"XML/3/_usa/scene_5", 0, "the file is missing"}};
  EXPECT_EQ(problems.List(), expected);
}

struct BrokenScene {
  std::string name;
  std::string xml;
  std::vector<std::string> kept;  // item kinds read before the read stopped
  std::vector<std::string> errors;
  int problemLine;
};

TEST(SceneReaderErrors, AProblemStopsTheReadAndKeepsWhatCameBefore) {
  engine::World world;  // the read's values belong to a world
  const std::string narator =
      "<storyItem type=\"Narator\"><line actor=\"Narator\" emotion=\"Neutral\">Hi</line>"
      "</storyItem>\n";
  // One bad item can log several messages. "Dream" fails the name lookup, then the choice of item
  // kind, and is then reported with its line. "Response" is a real StoryItemType, so the lookup
  // passes and two messages remain; it is valid only inside a choice. The narrator after "Dream"
  // must not appear. Items are kept once finished: a bad line or answer drops the item it sits in,
  // and text that does not parse keeps nothing.
  const std::vector<BrokenScene> cases = {
      {"unknown type",
       "<s>\n" + narator + "<storyItem type=\"Dream\"/>\n" + narator + "</s>",
       {"Narator"},
       {"GetEnumType : _Dream_", "Nije ni jedan od tipova: Dream",
        "S:3: unknown story item type \"Dream\""},
       3},
      {"response at the top",
       "<s>\n" + narator + "<storyItem type=\"Response\" index=\"0\"/></s>",
       {"Narator"},
       {"Nije ni jedan od tipova: Response", "S:3: unknown story item type \"Response\""},
       3},
      {"missing type",
       "<s>\n" + narator + "\n<storyItem/>\n</s>",
       {"Narator"},
       {"S:4: storyItem has no \"type\" attribute"},
       4},
      {"missing emotion",
       "<s>\n<storyItem type=\"StoryLine\">\n<line actor=\"Anna\">x</line>"
       "</storyItem></s>",
       {},
       {"S:3: line has no \"emotion\" attribute"},
       3},
      {"idResponse not an integer",
       "<s><storyItem type=\"Choices\">\n<question actor=\"me\" emotion=\"Joy\">Q</question>\n"
       "<answer tex=\"a\" idResponse=\"one\">A</answer></storyItem></s>",
       {},
       {"S:3: \"idResponse\" of answer is not an integer: \"one\""},
       3},
      {"not well-formed",
       "<s>\n" + narator + "<storyItem type=\"Narator\">\n</s>",
       {},
       {"S:4: not well-formed XML (Start-end tags mismatch)"},
       4},
      {"empty file", "", {}, {"S:1: not well-formed XML (No document element found)"}, 1},
  };
  for (const BrokenScene& c : cases) {
    engine::LogCapture log;
    StoryScene scene;
    scene.nameScene = "scene_9";
    // Marked as last, so that missing end-of-chapter actions prove the early stop and not just an
    // ordinary scene.
    scene.isLast = true;
    StoryProblems problems;
    EXPECT_FALSE(Parser::ReadSceneText(scene, c.xml, "S", &problems)) << c.name;
    EXPECT_EQ(ItemKinds(scene), c.kept) << c.name;
    EXPECT_EQ(log.Errors(), c.errors) << c.name;
    ASSERT_EQ(problems.List().size(), 1u) << c.name;
    EXPECT_EQ(problems.List()[0].line, c.problemLine) << c.name;
    EXPECT_FALSE(log.Contains(
        LogLevel::Info, "+ Finished ReadXMLScene + " + std::to_string(scene.listStoryItems.size())))
        << c.name << ": the closing steps are skipped";
    if (!scene.listStoryItems.empty()) {
      // A Narator item passes this cast because it is a StoryLine as well. Its analytics action is
      // present since it was added with the item, before the stop.
      auto& first = dynamic_cast<StoryLine&>(*scene.listStoryItems[0]);
      EXPECT_EQ(ActionTexts(first.listLines[0].actions),
                std::vector<std::string>{"AnalitcStoryItem_9_0"})
          << c.name << ": no end-of-chapter actions";
    }
  }
}

// Without a question element the choice is still kept, with a null question, so code that uses
// GetQuestion has to allow for that. The narrator after it shows that the read went on.
TEST(SceneReaderErrors, AQuestionWithoutItsQuestionLineIsReportedAndTheReadGoesOn) {
  engine::World world;  // the read's values belong to a world
  engine::LogCapture log;
  const std::string narator =
      "<storyItem type=\"Narator\"><line actor=\"Narator\" emotion=\"Neutral\">Hi</line>"
      "</storyItem>\n";
  StoryScene scene;
  scene.nameScene = "scene_9";
  StoryProblems problems;
  EXPECT_TRUE(Parser::ReadSceneText(
      scene,
      "<s>\n" + narator +
          "<storyItem type=\"Choices\"><answer tex=\"a\" idResponse=\"0\">A</answer>"
          "<storyItem type=\"Response\" index=\"0\"/></storyItem>\n" +
          narator + "</s>",
      "S", &problems));
  EXPECT_EQ(ItemKinds(scene), (std::vector<std::string>{"Narator", "Choices", "Narator"}));
  EXPECT_EQ(dynamic_cast<Choices&>(*scene.listStoryItems[1]).GetQuestion(), nullptr);
  EXPECT_EQ(log.Errors(), std::vector<std::string>{"S:3: storyItem has no question element"});
  ASSERT_EQ(problems.List().size(), 1u);
  EXPECT_EQ(problems.List()[0].line, 3);
}

TEST(SceneReaderErrors, ReportsAnswersWithoutResponseAndUnknownEmotionsButReadsOn) {
  engine::LogCapture log;
  engine::World world;  // the read's values belong to a world
  StoryScene scene;
  scene.nameScene = "scene_9";
  StoryProblems problems;
  const std::string xml =
      "<s><storyItem type=\"Choices\">\n"
      "<question actor=\"me\" emotion=\"Happy\">Q</question>\n"
      "<answer tex=\"a\" idResponse=\"1\">A</answer>\n"
      "<answer tex=\"b\" idResponse=\"-1\">B</answer>\n"
      "<storyItem index=\" +0 \"><line actor=\"me\" emotion=\"Joy\">R</line></storyItem>\n"
      "</storyItem></s>";
  // Answers may stand before their responses, so the check has to wait until the choice is read.
  // There is one response here, so only 0 would fit; 1 and -1 are reported and kept. The inner
  // item needs no type to count as a response.
  ASSERT_TRUE(Parser::ReadSceneText(scene, xml, "S", &problems));
  auto& question = dynamic_cast<Choices&>(*scene.listStoryItems[0]);
  EXPECT_EQ(static_cast<int>(question.GetQuestion()->emotion), 6);
  EXPECT_EQ(question.listAnswers.size(), 2u) << "answers without a response stay";
  EXPECT_EQ(log.Errors(),
            (std::vector<std::string>{"GetEnumType : _Happy_", "Ne postoji responese: 1",
                                      "Ne postoji responese: -1"}));
  std::vector<int> lines;
  for (const StoryProblem& problem : problems.List()) lines.push_back(problem.line);
  EXPECT_EQ(lines, (std::vector<int>{2, 3, 4}));
}

// The totals follow text replacement rather than real words. A small word goes when it has blanks
// on both sides, and neighbours share a blank: in "x a a y" only one a goes, giving 3. Leftover
// empty pieces count too, so "" gives 1 and "  two  blanks" gives 3. Tidying up the blanks first
// would change these results.
TEST(SceneWordCount, LeavesOutSmallWordsMarkersAndNames) {
  const std::vector<std::pair<std::string, int>> cases = {
      {"I saw the dog", 3},
      {"Hello ****, how are you", 4},
      {"", 1},
      {"Wait... what", 1},
      {"Anna's cat met Anna", 3},
      {"  two  blanks", 3},
      {"a a a", 2},
      {"x a a y", 3},
      {"x - the y", 2},
      {"Well... Anna's ## plan", 2},
      {"**** met Michael's friend Steven", 2},
      {"a  -  b  c", 4},
      {"Go... ... now", 1},
  };
  for (const auto& [text, words] : cases) EXPECT_EQ(Parser::CountWords(text), words) << text;
}

}  // namespace
}  // namespace game
