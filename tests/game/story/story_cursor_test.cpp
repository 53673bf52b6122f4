/*
 * Walks the story book's cursor through the base story and checks jumps, answers, restored
 * positions and saved chapter states. The cursor is five numbers: chapter, scene, item, answer and
 * line. Moving one part forward sets the parts below it back to their start, with -1 for no
 * answer. Running out of lines, items or scenes gives null or TheEnd, and it is for the caller to
 * move the next part on. Changed chapter states go to the settings store, which the tests reach
 * through the binding.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/base/Log.h"
#include "game/state/GlobalVariables.h"
#include "game/story/Parser.h"
#include "tests/game/story/StoryTestText.h"
#include "tests/support/GameStateBinding.h"

namespace game {
namespace {

using engine::LogLevel;
using testing_support::GameStateBinding;
using testing_support::StoryFixture;

// The base story with its first scene read; the cursor at its start.
class StoryCursor : public ::testing::Test {
 protected:
  StoryCursor() : binding({StoryFixture("base")}) {
    GlobalVariables::strMyLanguage() = "_usa";
    GlobalVariables::storyBook() = GlobalVariables::NewStoryBook();
    Parser::ReadXMLBook(*GlobalVariables::storyBook(), GlobalVariables::GetResources(),
                        &GlobalVariables::GetChapterStatus);
    Book().ReadCurrentScene();
    log.Clear();
  }

  static StoryBook& Book() { return *GlobalVariables::storyBook(); }

  // Turns a missing line into text, so that the step table can expect it like a real one.
  static std::string Text(const Line* line) { return line != nullptr ? line->textLine : "(none)"; }

  std::string Cursor() { return CursorText(Book()); }

  engine::LogCapture log;
  GameStateBinding binding;
};

// The move is a function so that it runs only when the loop reaches it; building the table moves
// nothing. The steps share one book, and each starts where the one before left the cursor.
struct Step {
  std::string what;
  std::function<const Line*()> move;
  std::string line;
  StoryItemType kind;
  std::string cursor;  // chapter/scene/item/answer/line after the step
};

TEST_F(StoryCursor, WalksLinesQuestionsResponsesItemsAndScenes) {
  StoryBook& book = Book();
  const auto line = [&] { return book.GetCurrentLine(); };
  const auto nextLine = [&] { return book.GetNextLine(); };
  const auto nextItem = [&]() -> const Line* {
    book.GetNextStoryItem();
    return book.GetCurrentLine();
  };
  const auto answer = [&](int index) {
    // The index is captured by value, since the parameter is gone by the time the step runs.
    return [&, index]() -> const Line* {
      book.SetAnswer(index);
      return book.GetCurrentLine();
    };
  };
  // A line number equal to the line count means used up: the first item has two lines, so it ends
  // at 2. A choice moves to 1 after its question and waits there. SetAnswer then puts the line
  // back to 0 and turns the type into Response while the item number stays 2; the next item sets
  // the answer back to -1.
  const std::vector<Step> walk = {
      {"start", line, "It was a grey morning in the harbour.", StoryItemType::Narator,
       "0/0/0/-1/0"},
      {"next line", nextLine, "Nobody expected a letter.", StoryItemType::Narator, "0/0/0/-1/1"},
      {"past the item", nextLine, "(none)", StoryItemType::Narator, "0/0/0/-1/2"},
      {"spoken item", nextItem, "Good morning, ****!", StoryItemType::StoryLine, "0/0/1/-1/0"},
      {"question", nextItem, "Will you come with me?", StoryItemType::Choices, "0/0/2/-1/0"},
      {"waits for an answer", nextLine, "(none)", StoryItemType::Choices, "0/0/2/-1/1"},
      // Answer 2 leads to the first response in file order, whatever its index says.
      {"third answer", answer(2), "Wonderful!", StoryItemType::Response, "0/0/2/2/0"},
      {"response goes on", nextLine, "Let's go.", StoryItemType::Response, "0/0/2/2/1"},
      {"response ends", nextLine, "(none)", StoryItemType::Response, "0/0/2/2/2"},
      {"clothes choice", nextItem, "What shall I wear?", StoryItemType::ChoicesHairClothes,
       "0/0/3/-1/0"},
      {"dressed", answer(0), "Perfect.", StoryItemType::Response, "0/0/3/0/0"},
      {"end of the scene", nextItem, "(none)", StoryItemType::TheEnd, "0/0/4/-1/0"},
  };
  for (const Step& step : walk) {
    EXPECT_EQ(Text(step.move()), step.line) << step.what;
    EXPECT_EQ(book.GetCurrentType(), step.kind) << step.what;
    EXPECT_EQ(Cursor(), step.cursor) << step.what;
  }
  EXPECT_TRUE(log.Contains(LogLevel::Info, "currentStoryItem >= tempScene.listStoryItems.Count"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "currentStoryItem: 4"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "currentLine: 0"));

  // The scene's items are used up: on to the next scene, then past the chapter's last one.
  ASSERT_NE(book.GetNextScene(), nullptr);
  EXPECT_EQ(book.GetCurrentScene()->nameScene, "scene_2");
  EXPECT_EQ(Cursor(), "0/1/0/-1/0");
  EXPECT_EQ(book.GetNextScene(), nullptr);
  EXPECT_EQ(book.GetCurrentType(), StoryItemType::TheEnd);
  EXPECT_EQ(log.Count(LogLevel::Error, "currentScene >= listStoryScene.Count"), 2);
  EXPECT_TRUE(log.Texts(LogLevel::Warning).empty());

  // Chapter 2 is locked in the base story and still entered: moving the cursor does not look at
  // the chapter's state.
  StoryChapter* next = book.GetNextChapter();
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->name, "2");
  EXPECT_EQ(Cursor(), "1/0/0/-1/0");
}

TEST_F(StoryCursor, ChoosingReturnsTheAnswersActions) {
  StoryBook& book = Book();
  book.SetCurrentStoryItem(2);
  EXPECT_EQ(ActionTexts(book.SetAnswer(0)), std::vector<std::string>{"Love_1"});
  // The question has answers 0 to 2. An index outside them returns no actions and changes nothing,
  // so an empty result cannot tell a refused answer from one without actions.
  EXPECT_TRUE(book.SetAnswer(7).empty()) << "no such answer";
  EXPECT_EQ(Text(book.GetCurrentLine()), "Wonderful!") << "the earlier choice stands";

  book.SetCurrentStoryItem(0);
  EXPECT_TRUE(book.SetAnswer(0).empty()) << "not a question";
  EXPECT_EQ(book.GetListAnswer(), nullptr);
  EXPECT_EQ(book.GetCurrentQuestion(), nullptr);
  book.SetCurrentStoryItem(3);
  ASSERT_NE(book.GetListAnswer(), nullptr);
  EXPECT_EQ(book.GetListAnswer()->size(), 1u);
  EXPECT_EQ(Text(book.GetCurrentQuestion()), "What shall I wear?");
}

TEST_F(StoryCursor, ARestoredAnswerIndexSelectsTheAnswerWithoutAskingAgain) {
  StoryBook& book = Book();
  book.SetCurrentStoryItem(2);
  // Setting the index alone is enough: the Choices item ends up with the same index, and its
  // selected answer is a pointer into its own list, not a copy. Unlike SetAnswer, this hands back
  // no actions to run a second time.
  book.SetCurrentAnswerIndex(1);
  EXPECT_EQ(book.GetCurrentType(), StoryItemType::Response);
  EXPECT_EQ(Text(book.GetCurrentLine()), "Maybe another day.");
  auto& question = dynamic_cast<Choices&>(*book.GetCurrentStoryItem());
  EXPECT_EQ(question.GetAnswerIndex(), 1);
  EXPECT_EQ(question.GetAnswerSelected(), &question.listAnswers[1]);

  // Reading a narrator or spoken line clears a left-over answer index.
  book.SetCurrentStoryItem(1);
  book.SetCurrentAnswerIndex(1);
  EXPECT_EQ(Text(book.GetCurrentLine()), "Good morning, ****!");
  EXPECT_EQ(book.GetCurrentAnswerIndex(), -1);
}

TEST_F(StoryCursor, ChapterIndexesPastTheBook) {
  StoryBook& book = Book();
  const int count = static_cast<int>(book.listChapter.size());
  book.SetCurrentChapter(count);
  book.SetCurrentScene(1);
  EXPECT_EQ(book.GetCurrentNumOfChapter(), count) << "one past the end is kept";
  EXPECT_EQ(book.GetCurrentChapter(), nullptr);
  EXPECT_EQ(log.Errors(), std::vector<std::string>{"currentChapter < listChapter.Count"});
  EXPECT_EQ(book.GetCurrentLine(), nullptr);

  // A position saved by a longer book starts the story again, in the store too.
  book.SetCurrentChapter(count + 1);
  // The restart happens when the chapter number is read, not when it is set, so this getter can
  // move the cursor. With five chapters, 5 is kept as the end of the book, while 6 sends chapter
  // and scene back to 0.
  EXPECT_EQ(book.GetCurrentNumOfChapter(), 0);
  EXPECT_EQ(Cursor(), "0/0/0/-1/0");
  // The default of 99 tells a stored 0 from a missing key.
  EXPECT_EQ(binding.Store().GetInt("currentScene", 99), 0);
  EXPECT_FALSE(binding.Store().HasUnsavedChanges());
}

TEST_F(StoryCursor, ChapterStatesChangeAndAreSavedAtOnce) {
  StoryBook& book = Book();
  engine::SettingsStore& store = binding.Store();
  // Leaves no keys and no pending changes, so a key seen afterwards was written by the call under
  // test.
  const auto forget = [&] {
    store.DeleteAll();
    store.Save();
  };
  struct Case {
    std::string what;
    std::function<void()> change;
    int index;
    ChapterStatus state;
    bool saved;
  };
  // The cases run in order on the same book and store. Unlocking the first chapter by object does
  // nothing: it stays Lock and no key appears. SetChapterFreeToUnlock leaves FreeToUnlock and End
  // as they are and writes nothing, while it turns Lock into Unlock and saves that.
  const std::vector<Case> cases = {
      {"set", [&] { book.SetChapterStatus(1, ChapterStatus::FreeToUnlock); }, 1,
       ChapterStatus::FreeToUnlock, true},
      {"first chapter by object",
       [&] {
         book.SetChapterStatus(0, ChapterStatus::Lock);
         forget();
         book.SetChaoterUnlock(book.listChapter[0]);
       },
       0, ChapterStatus::Lock, false},
      {"by object", [&] { book.SetChaoterUnlock(book.listChapter[1]); }, 1, ChapterStatus::Unlock,
       true},
      {"free to unlock leaves waiting",
       [&] {
         forget();
         book.SetChapterFreeToUnlock(2);
       },
       2, ChapterStatus::FreeToUnlock, false},
      {"free to unlock leaves the end", [&] { book.SetChapterFreeToUnlock(4); }, 4,
       ChapterStatus::End, false},
      {"free to unlock opens a closed one",
       [&] {
         // Written straight to the field, which bypasses the store, so the key found later comes
         // from the call after it.
         book.listChapter[2].state = ChapterStatus::Lock;
         book.SetChapterFreeToUnlock(2);
       },
       2, ChapterStatus::Unlock, true},
      {"by index", [&] { book.SetChaoterUnlockAtIndex(3); }, 3, ChapterStatus::Unlock, true},
  };
  for (const Case& c : cases) {
    c.change();
    EXPECT_EQ(book.listChapter[c.index].state, c.state) << c.what;
    const std::string key = "ChapterStatus_" + std::to_string(c.index);
    EXPECT_EQ(store.HasKey(key), c.saved) << c.what;
    if (c.saved) {
      EXPECT_EQ(store.GetInt(key), static_cast<int>(c.state)) << c.what;
    }
    EXPECT_FALSE(store.HasUnsavedChanges()) << c.what;
  }

  const StoryChapter stranger;
  book.SetChaoterUnlock(stranger);
  // Indexes outside the book, on either side, must not leave keys behind.
  book.SetChapterStatus(9, ChapterStatus::Unlock);
  book.SetChapterFreeToUnlock(-1);
  EXPECT_FALSE(store.HasKey("ChapterStatus_9"));
  EXPECT_FALSE(store.HasKey("ChapterStatus_-1"));
}

TEST_F(StoryCursor, FindsActorsByName) {
  ASSERT_NE(Book().GetActorData("Anna"), nullptr);
  EXPECT_EQ(Book().GetActorData("Anna")->texture, "anna");
  // Names match by exact case, and an unknown one gives null.
  EXPECT_EQ(Book().GetActorData("anna"), nullptr);
}

}  // namespace
}  // namespace game
