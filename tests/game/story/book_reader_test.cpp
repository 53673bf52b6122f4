/*
 * Reads story books from the base fixture or from XML text and checks the chapters, scenes and
 * actors that come out. Chapter states come from the file unless a lookup function passed to the
 * parser has a saved one. An error ends the read with false and keeps the chapters completed
 * before it; a warning is noted and the read still succeeds. Both go to the log, and to a
 * StoryProblems list where the caller gives one.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/base/Log.h"
#include "game/state/GlobalVariables.h"
#include "game/story/Parser.h"
#include "game/story/StoryBook.h"
#include "tests/support/GameStateBinding.h"

namespace game {
namespace {

using engine::LogLevel;
using testing_support::GameStateBinding;
using testing_support::StoryFixture;

std::vector<std::string> LastScenes(const StoryChapter& chapter) {
  std::vector<std::string> names;
  for (const StoryScene& scene : chapter.listStoryScene) {
    if (scene.isLast) names.push_back(scene.nameScene);
  }
  return names;
}

TEST(BookReader, ReadsChaptersScenesAndActors) {
  engine::LogCapture log;
  GameStateBinding binding({StoryFixture("base")});
  GlobalVariables::storyBook() = GlobalVariables::NewStoryBook();
  Parser::ReadXMLBook(*GlobalVariables::storyBook(), GlobalVariables::GetResources(),
                      &GlobalVariables::GetChapterStatus);
  const StoryBook& book = *GlobalVariables::storyBook();

  ASSERT_EQ(book.listChapter.size(), 5u);
  const std::vector<std::pair<std::string, ChapterStatus>> chapters = {
      {"1", ChapterStatus::Unlock},
      {"2", ChapterStatus::Lock},
      {"3", ChapterStatus::FreeToUnlock},
      {"harbour_tales", ChapterStatus::Promotion},
      {"4", ChapterStatus::End}};
  for (std::size_t i = 0; i < chapters.size(); ++i) {
    EXPECT_EQ(book.listChapter[i].name, chapters[i].first);
    EXPECT_EQ(book.listChapter[i].state, chapters[i].second) << chapters[i].first;
  }
  // Five entries less the promotion and the end one leave 3, so this number cannot serve as the
  // bound for walking listChapter.
  EXPECT_EQ(book.numberOfStoryChapter, 3) << "promotion and end entries are not counted";

  const StoryChapter& second = book.listChapter[1];
  ASSERT_EQ(second.listStoryScene.size(), 3u);
  EXPECT_EQ(second.listStoryScene[2].nameScene, "scene_4b");
  EXPECT_EQ(second.listStoryScene[2].nameChapter, "2");
  EXPECT_EQ(second.listStoryScene[2].numOfCharacter, 3);
  EXPECT_TRUE(second.listStoryScene[2].listStoryItems.empty()) << "scenes are read on demand";

  // The final letter of the last scene's name tells how many last scenes there are.
  EXPECT_EQ(LastScenes(book.listChapter[0]), std::vector<std::string>{"scene_2"});
  // scene_4b ends in b, the second letter, so the last two of the three scenes are marked; scene_2
  // ends in a digit and is marked alone.
  EXPECT_EQ(LastScenes(second), (std::vector<std::string>{"scene_4a", "scene_4b"}));
  const StoryChapter& end = book.listChapter[4];
  EXPECT_EQ(end.listStoryScene.size(), 1u) << "an end entry keeps its scenes";
  EXPECT_TRUE(LastScenes(end).empty()) << "but none is a last scene";

  const StoryChapter& promotion = book.listChapter[3];
  EXPECT_EQ(promotion.linkgp, "https://play.example.com/harbour");
  EXPECT_EQ(promotion.linkios, "https://apps.example.com/harbour");
  EXPECT_TRUE(promotion.listStoryScene.empty());

  ASSERT_EQ(book.dicActorsData.size(), 3u);
  const ActorData& anna = book.dicActorsData.at("Anna");
  EXPECT_EQ(anna.texture, "anna");
  EXPECT_TRUE(anna.isRigged);
  EXPECT_FALSE(book.dicActorsData.at("Narator").isRigged);
  EXPECT_EQ(anna.clothes, "Default");
  EXPECT_EQ(anna.hair, "Straight");

  EXPECT_TRUE(log.Errors().empty());
  EXPECT_TRUE(log.Contains(LogLevel::Info, "+ Number of Story chapter + 3"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "+ Finished ReadXMLBook + 5 : 3"));
}

TEST(BookReader, ASavedStateWinsOverTheFileExceptForPromotions) {
  engine::LogCapture log;
  const std::string xml =
      "<b><chapter name=\"1\" state=\"Lock\"><scene name=\"scene_1\" numOfCharacter=\"1\"/>"
      "</chapter><chapter name=\"2\" state=\"Lock\"/><chapter name=\"3\" state=\"Closed\"/>"
      "<chapter name=\"x\" state=\"Promotion\"><linkgp url=\"g\"/><linkios url=\"i\"/></chapter>"
      "<chapter name=\"4\" state=\"End\"/></b>";
  std::vector<int> asked;
  // Keys are lookup indexes, values are ChapterStatus numbers: 0 is Unlock and 1 is FreeToUnlock.
  const std::map<int, int> saved = {{0, 0}, {3, 1}};
  // Returning -1 means nothing is saved, and the state from the file stays. The calls are recorded
  // to show which indexes the parser asks for.
  const auto savedStatus = [&](int index) {
    asked.push_back(index);
    auto found = saved.find(index);
    return found != saved.end() ? found->second : -1;
  };
  StoryBook book;
  ASSERT_TRUE(Parser::ReadBookText(book, xml, "B", savedStatus));
  EXPECT_EQ(book.listChapter[0].state, ChapterStatus::Unlock);
  EXPECT_EQ(book.listChapter[1].state, ChapterStatus::Lock);
  EXPECT_EQ(static_cast<int>(book.listChapter[2].state), 5) << "unknown names stay out of range";
  EXPECT_EQ(book.listChapter[3].state, ChapterStatus::Promotion);
  // The lookup index skips promotions but counts the end entry: the chapters named 1, 2 and 3 ask
  // for 0, 1 and 2, x asks for nothing, and the entry at list position 4 asks for 3. There it
  // finds 1, which replaces End with FreeToUnlock. The index thus differs from the list position
  // once a promotion has gone by.
  EXPECT_EQ(book.listChapter[4].state, ChapterStatus::FreeToUnlock) << "saved under index 3";
  EXPECT_EQ(asked, (std::vector<int>{0, 1, 2, 3})) << "promotions are not looked up";
  EXPECT_EQ(book.numberOfStoryChapter, 3);
  EXPECT_EQ(log.Errors(), std::vector<std::string>{"GetEnumType : _Closed_"});
}

struct BrokenBook {
  std::string name;
  std::string xml;
  std::size_t chaptersKept;
  std::string error;
};

TEST(BookReader, AProblemStopsTheReadAndKeepsTheChaptersBefore) {
  const std::string good =
      "<chapter name=\"1\" state=\"Unlock\"><scene name=\"scene_1\" numOfCharacter=\"1\"/>"
      "</chapter>\n";
  const std::vector<BrokenBook> cases = {
      {"missing state", "<b>\n" + good + "<chapter name=\"2\"/>\n</b>", 1,
       "B:3: chapter has no \"state\" attribute"},
      {"name not an integer", "<b>\n" + good + "<chapter name=\"two\" state=\"Lock\"/></b>", 1,
       "B:3: \"name\" of chapter is not an integer: \"two\""},
      {"scene without numOfCharacter",
       "<b>\n" + good +
           "<chapter name=\"2\" state=\"Lock\">\n<scene name=\"scene_2\"/>\n"
           "</chapter></b>",
       1, "B:4: scene has no \"numOfCharacter\" attribute"},
      {"promotion without link",
       "<b>\n" + good + "<chapter name=\"p\" state=\"Promotion\"><linkgp url=\"g\"/></chapter></b>",
       1, "B:3: chapter has no linkios element"},
      {"actor without texture", "<b>\n" + good + "<actor name=\"Anna\" isRigged=\"1\"/></b>", 1,
       "B:3: actor has no \"texture\" attribute"},
      {"not well-formed", "<b>\n" + good + "<chapter name=\"2\" state=\"Lock\">\n</b>", 0,
       "B:4: not well-formed XML (Start-end tags mismatch)"},
  };
  for (const BrokenBook& c : cases) {
    engine::LogCapture log;
    StoryBook book;
    StoryProblems problems;
    EXPECT_FALSE(Parser::ReadBookText(book, c.xml, "B", nullptr, &problems)) << c.name;
    EXPECT_EQ(book.listChapter.size(), c.chaptersKept) << c.name;
    EXPECT_EQ(log.Errors(), std::vector<std::string>{c.error}) << c.name;
    EXPECT_EQ(problems.List().size(), 1u) << c.name;
    // The summary line belongs to a completed read, so an early stop must leave it out.
    EXPECT_FALSE(log.Contains(LogLevel::Info, "+ Number of Story chapter + 1")) << c.name;
  }
}

TEST(BookReader, ReportsDuplicateActorsAndChaptersWithoutScenesButReadsOn) {
  engine::LogCapture log;
  const std::string xml =
      "<b>\n<chapter name=\"1\" state=\"Unlock\"/>\n"
      "<actor name=\"Anna\" texture=\"anna\" isRigged=\"1\"/>\n"
      "<actor name=\"Anna\" texture=\"other\" isRigged=\"0\"/>\n</b>";
  StoryBook book;
  StoryProblems problems;
  EXPECT_TRUE(Parser::ReadBookText(book, xml, "B", nullptr, &problems));
  EXPECT_EQ(book.dicActorsData.at("Anna").texture, "anna") << "the first one counts";
  EXPECT_EQ(log.Texts(LogLevel::Warning),
            (std::vector<std::string>{"B:2: chapter 1 has no scene",
                                      "B:4: actor \"Anna\" is listed twice; the first counts"}));
  EXPECT_EQ(problems.List().size(), 2u);
  EXPECT_TRUE(log.Errors().empty());
}

TEST(BookReader, AMissingBookFileIsReported) {
  engine::LogCapture log;
  GameStateBinding binding({StoryFixture("no_such_story")});
  StoryBook book;
  EXPECT_FALSE(Parser::ReadBook(book, binding.Resources(), nullptr));
  // No line number follows the path, since there was no text to point into.
  EXPECT_EQ(log.Errors(), std::vector<std::string>{"XML/StoryBook: the file is missing"});
}

}  // namespace
}  // namespace game
