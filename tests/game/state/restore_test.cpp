/*
 * Checks SetStoryBook, which loads the story and brings back the player's state from the settings
 * store. Tests fill the store as an earlier run would have left it, call SetStoryBook, and then
 * compare the book's position and chapter states, the player values, the store and the warnings.
 * Covered are a first start, stores of older versions whose chapters must be opened, steps that
 * may run only once, and stored values that cannot be used. The store has to be filled before the
 * call, because that is when it is read. Calling SetStoryBook again on the same binding plays the
 * part of a later start of the game.
 */
#include <gtest/gtest.h>

#include <map>
#include <variant>

#include "engine/base/Log.h"
#include "game/state/GlobalVariables.h"
#include "game/story/StoryBook.h"
#include "tests/game/story/StoryTestText.h"
#include "tests/support/GameStateBinding.h"

namespace game {
namespace {

using engine::LogLevel;
using testing_support::GameStateBinding;
using testing_support::StoryFixture;
using Stored = std::map<std::string, std::variant<int, std::string>>;

// Writes each value as the kind it holds, so a test can put a text under a key that should hold a
// number. Saving at the end means that unsaved changes seen later come from the restore and not
// from this setup.
void Fill(engine::SettingsStore& store, const Stored& values) {
  for (const auto& [key, value] : values) {
    if (const int* number = std::get_if<int>(&value)) {
      store.SetInt(key, *number);
    } else {
      store.SetString(key, std::get<std::string>(value));
    }
  }
  store.Save();
}

std::string Cursor() { return CursorText(*GlobalVariables::storyBook()); }

// Reads the position from the store and not from the book, in the same order as the book's cursor
// text. A missing key shows as "-", so a default that was never written cannot pass for a stored
// one.
std::string StoredCursor(const engine::SettingsStore& store) {
  std::string text;
  for (const char* key :
       {"currentChapter", "currentScene", "currentStoryItem", "currentAnswer", "currentLine"}) {
    text +=
        (text.empty() ? "" : "/") + (store.HasKey(key) ? std::to_string(store.GetInt(key)) : "-");
  }
  return text;
}

// Indexes of the chapters whose state is saved, in order.
std::vector<int> SavedChapterIndexes(const engine::SettingsStore& store) {
  std::vector<int> indexes;
  // 30 is above the chapter count of the largest book used here, 19, so no saved index is missed.
  for (int i = 0; i < 30; ++i) {
    if (store.HasKey("ChapterStatus_" + std::to_string(i))) indexes.push_back(i);
  }
  return indexes;
}

TEST(Restore, AFirstStartStoresEveryDefault) {
  engine::LogCapture log;
  GameStateBinding binding({StoryFixture("base")});
  int switchChecks = 0;
  // Set before the restore, which is expected to run the check once for the name it brings back.
  GlobalVariables::UseTestSwitchCheck([&] { ++switchChecks; });
  // A value other than the default, so that the reset to "none" during the restore can be seen.
  GlobalVariables::strAnimActor() = "Wave";

  GlobalVariables::SetStoryBook();

  engine::SettingsStore& store = binding.Store();
  EXPECT_EQ(GlobalVariables::strMyLanguage(), "_usa");
  EXPECT_EQ(GlobalVariables::strMyName(), "Player");
  EXPECT_EQ(GlobalVariables::strMyChlothes(), "Casual");
  EXPECT_EQ(GlobalVariables::strMyHairstyle(), "Straight");
  EXPECT_EQ(GlobalVariables::strAnimActor(), "none");
  EXPECT_EQ(store.GetString("choosenLanguage"), "_usa");
  EXPECT_EQ(store.GetString("myname"), "Player");
  EXPECT_EQ(store.GetString("myclothes"), "Casual");
  EXPECT_EQ(store.GetString("myhair"), "Straight");
  EXPECT_EQ(Cursor(), "0/0/0/-1/0");
  EXPECT_EQ(StoredCursor(store), "0/0/0/-1/0");
  // The one-time steps are marked as done even though an empty store gave them nothing to open;
  // otherwise they would run at a later start, on progress made since. The number in chapter_2_old
  // is one less than the book's chapter count and so changes when the book grows.
  for (const char* marker :
       {"startPart2", "chapter2old", "chapter3old", "chapter4old", "chapter_2_old"}) {
    EXPECT_EQ(store.GetInt(marker), 1) << marker;
  }
  // Chapter states get a key only when something changes them, so a fresh store has none and the
  // book's own states apply.
  EXPECT_TRUE(SavedChapterIndexes(store).empty()) << "no chapter opened by the one-time steps";
  EXPECT_FALSE(store.HasUnsavedChanges());
  EXPECT_EQ(switchChecks, 1);

  ASSERT_NE(GlobalVariables::storyBook(), nullptr);
  EXPECT_EQ(GlobalVariables::storyBook()->listChapter.size(), 5u);
  EXPECT_EQ(GlobalVariables::storyBook()->listChapter[1].state, ChapterStatus::Lock);
  EXPECT_TRUE(log.Errors().empty());
}

struct OlderStore {
  std::string name;
  Stored stored;
  // Also the full list of chapter states expected in the store, so a chapter opened by mistake
  // fails the test.
  std::vector<int> opened;  // chapter indexes the restore unlocked
  std::string cursor;
};

TEST(Restore, OpensChaptersForStoresOfOlderVersions) {
  const Stored position = {{"currentChapter", 3},
                           {"currentScene", 4},
                           {"currentStoryItem", 2},
                           {"currentAnswer", 1},
                           {"currentLine", 5}};
  Stored withChapters = position;
  // This key alone decides how the position is read. With it, 3/4/2/1/5 is kept as it is. Without
  // it, chapter 3 becomes chapter 0, the other four numbers stay, and the chapter at index 1 is
  // opened.
  withChapters["startPart2"] = 1;
  // A branch stored for scene_3 opens indexes 2 and 3, and one for scene_19 opens index 4, unless
  // the markers say those steps have run. For finished chapters the number in the key is the index
  // to open: Finished_5 opens 5 and Finished_7 opens 7 and 8. Finished_4 is too low, and
  // Finished_18 lies past the last index, 17, of this book of 18 chapters. A stored chapter_17_old
  // skips that whole pass.
  const std::vector<OlderStore> cases = {
      {"nothing stored", {}, {}, "0/0/0/-1/0"},
      // A position from a version with one chapter lies in the first chapter.
      {"position without chapters", position, {1}, "0/4/2/1/5"},
      {"position with chapters", withChapters, {}, "3/4/2/1/5"},
      {"branch taken in scene_3", {{"NextScene_scene_3", "4"}}, {2, 3}, "0/0/0/-1/0"},
      {"branch taken in scene_19", {{"NextScene_scene_19", "19b"}}, {4}, "0/0/0/-1/0"},
      {"one-time steps ran before",
       {{"NextScene_scene_3", "4"}, {"chapter2old", 1}, {"chapter3old", 1}},
       {},
       "0/0/0/-1/0"},
      // Finishing chapter 7 opens index 8 as well; index 4 and below are never touched, and
      // a chapter name beyond the book has nothing to open.
      {"finished chapters",
       {{"Finished_4", "End"},
        {"Finished_5", "End"},
        {"Finished_7", "End"},
        {"Finished_12", "End"},
        {"Finished_17", "End"},
        {"Finished_18", "End"}},
       {5, 7, 8, 12, 17},
       "0/0/0/-1/0"},
      {"finished pass ran for this book",
       {{"Finished_12", "End"}, {"chapter_17_old", 1}},
       {},
       "0/0/0/-1/0"},
  };
  for (const OlderStore& c : cases) {
    engine::LogCapture log;
    // A new binding for each case, so that markers and chapters saved by one case cannot affect
    // the next.
    GameStateBinding binding({StoryFixture("chapters18")});
    Fill(binding.Store(), c.stored);
    GlobalVariables::SetStoryBook();
    EXPECT_EQ(SavedChapterIndexes(binding.Store()), c.opened) << c.name;
    for (int index : c.opened) {
      // The check above looked at the store; this one makes sure that the loaded book has the same
      // chapters open.
      EXPECT_EQ(GlobalVariables::storyBook()->listChapter[index].state, ChapterStatus::Unlock)
          << c.name << " " << index;
    }
    EXPECT_EQ(Cursor(), c.cursor) << c.name;
    EXPECT_EQ(binding.Store().GetInt("startPart2"), 1) << c.name;
    // The marker is there whether the finished pass opened chapters, found none or had already
    // run.
    EXPECT_EQ(binding.Store().GetInt("chapter_17_old"), 1) << c.name;
    EXPECT_FALSE(binding.Store().HasUnsavedChanges()) << c.name;
  }
}

TEST(Restore, UnlockStepsRunOnceAndTheFinishedPassOncePerChapterCount) {
  engine::LogCapture log;
  GameStateBinding binding({StoryFixture("chapters18")});
  engine::SettingsStore& store = binding.Store();
  Fill(store, {{"NextScene_scene_3", "4"}, {"Finished_10", "End"}});
  // Writes Lock, stored as 2, over two chapters that the restore opened: index 2 by a one-time
  // step and index 10 by the finished pass. If either ran again, its chapter would show as
  // unlocked.
  const auto closeAgain = [&] { Fill(store, {{"ChapterStatus_2", 2}, {"ChapterStatus_10", 2}}); };

  GlobalVariables::SetStoryBook();
  EXPECT_EQ(SavedChapterIndexes(store), (std::vector<int>{2, 3, 10}));
  closeAgain();
  GlobalVariables::SetStoryBook();
  // The causes, NextScene_scene_3 and Finished_10, are still stored, so only the markers keep
  // these chapters closed.
  EXPECT_EQ(GlobalVariables::storyBook()->listChapter[2].state, ChapterStatus::Lock);
  EXPECT_EQ(GlobalVariables::storyBook()->listChapter[10].state, ChapterStatus::Lock);

  // A book that grew by a chapter runs the finished pass once more.
  binding.Resources().AddFolder(StoryFixture("chapters19"));
  // The store still holds chapter_17_old from the smaller book, but 19 chapters ask for
  // chapter_18_old, which is missing, so Finished_10 counts again.
  GlobalVariables::SetStoryBook();
  ASSERT_EQ(GlobalVariables::storyBook()->numberOfStoryChapter, 19);
  EXPECT_EQ(GlobalVariables::storyBook()->listChapter[10].state, ChapterStatus::Unlock);
  // The step behind index 2 has a marker that does not depend on the chapter count, so a larger
  // book does not repeat it.
  EXPECT_EQ(GlobalVariables::storyBook()->listChapter[2].state, ChapterStatus::Lock);
  EXPECT_EQ(store.GetInt("chapter_18_old"), 1);
  closeAgain();
  // With chapter_18_old now stored, the same book of 19 chapters leaves index 10 closed.
  GlobalVariables::SetStoryBook();
  EXPECT_EQ(GlobalVariables::storyBook()->listChapter[10].state, ChapterStatus::Lock);
}

TEST(Restore, KeepsStoredChoicesAndReplacesDroppedOrUnknownLanguages) {
  struct Case {
    std::string stored, restored;
    bool warned;  // a code the game does not offer
  };
  // _hol and _el turn into _usa without a warning, while codes the game does not know, the empty
  // one included, are replaced with one. _hols is kept although it begins with the dropped _hol.
  const Case cases[] = {{"_hol", "_usa", false}, {"_el", "_usa", false},
                        {"_srb", "_srb", false}, {"_hols", "_hols", false},
                        {"_us", "_usa", true},   {"_usa_ar", "_usa", true},
                        {"", "_usa", true}};
  for (const auto& [stored, restored, warned] : cases) {
    engine::LogCapture log;
    GameStateBinding binding({StoryFixture("base")});
    int switchChecks = 0;
    GlobalVariables::UseTestSwitchCheck([&] { ++switchChecks; });
    Fill(binding.Store(), {{"choosenLanguage", stored},
                           {"myname", "Mila"},
                           {"myclothes", "Romantic"},
                           {"myhair", "Bun"}});
    GlobalVariables::SetStoryBook();
    EXPECT_EQ(GlobalVariables::strMyLanguage(), restored) << stored;
    // The replacement is written back, so the old code is gone from the store after one start.
    // Other unusable values stay stored, as the tests below show.
    EXPECT_EQ(binding.Store().GetString("choosenLanguage"), restored) << stored;
    EXPECT_EQ(GlobalVariables::strMyName(), "Mila");
    EXPECT_EQ(GlobalVariables::strMyChlothes(), "Romantic");
    EXPECT_EQ(GlobalVariables::strMyHairstyle(), "Bun");
    EXPECT_EQ(switchChecks, 1) << "the test panel re-checks the restored name";
    EXPECT_TRUE(log.Errors().empty()) << stored;
    // Compares in both directions: the warning must appear for an unknown code and must be absent
    // for a dropped or valid one.
    EXPECT_EQ(log.Contains(LogLevel::Warning, "Stored language \"" + stored +
                                                  "\" is not one the game offers; _usa is used"),
              warned)
        << stored;
  }
}

TEST(Restore, AStoredValueOfTheWrongKindOrOutOfRangeCountsAsTheKeysDefault) {
  engine::LogCapture log;
  GameStateBinding binding({StoryFixture("base")});
  // Three kinds of unusable value stand beside usable ones: a text where a number belongs, a
  // number where a text belongs, and numbers out of range. The startPart2 marker keeps the step
  // for older stores from changing the position or opening a chapter.
  const Stored stored = {{"startPart2", 1},
                         {"currentChapter", 0},
                         {"currentScene", 1},
                         {"currentStoryItem", 2147483647},
                         {"currentAnswer", "seven"},
                         {"currentLine", -5},
                         {"myname", 12},
                         {"ChapterStatus_2", 99}};
  Fill(binding.Store(), stored);
  GlobalVariables::SetStoryBook();
  // Each key is judged on its own: scene 1 is in range and stays, although item, answer and line
  // fall back to 0, -1 and 0.
  EXPECT_EQ(Cursor(), "0/1/0/-1/0") << "no answer the player never chose";
  EXPECT_EQ(GlobalVariables::strMyName(), "Player");
  // A state of 99 is read as -1, the value for nothing saved, so the state from the story applies
  // instead of Lock or Unlock.
  EXPECT_EQ(GlobalVariables::storyBook()->listChapter[2].state, ChapterStatus::FreeToUnlock)
      << "the book's own state";
  for (const char* warning :
       {"Stored \"currentStoryItem\" of 2147483647 is outside 0 to 1000000; 0 is used",
        "Stored \"currentAnswer\" is not a number; -1 is used",
        "Stored \"currentLine\" of -5 is outside 0 to 1000000; 0 is used",
        "Stored \"myname\" is not a text; \"Player\" is used",
        "Stored \"ChapterStatus_2\" of 99 is outside 0 to 4; -1 is used"})
    EXPECT_TRUE(log.Contains(LogLevel::Warning, warning)) << warning;
  // The stored values stay until the game writes the keys again.
  EXPECT_EQ(binding.Store().GetString("currentAnswer"), "seven");
  EXPECT_EQ(binding.Store().GetInt("myname"), 12);
  EXPECT_EQ(binding.Store().GetInt("ChapterStatus_2"), 99);
}

TEST(Restore, APlayerValueTheGameWouldNotWriteCountsAsTheKeysDefault) {
  struct Case {
    const char* key;
    std::string stored, restored, warning;  // no warning when empty
  };
  // An empty value is refused for all three keys, with a message of its own. Hair and clothes must
  // also be a known choice, so Curly and Pyjamas are replaced while Ombre and Wedding stay. A name
  // only has to be non-empty, so a single space is kept.
  const Case cases[] = {
      {"myhair", "Curly", "Straight",
       "Stored \"myhair\" of \"Curly\" is no hairstyle; \"Straight\" is used"},
      {"myhair", "", "Straight", "Stored \"myhair\" is empty; \"Straight\" is used"},
      {"myclothes", "", "Casual", "Stored \"myclothes\" is empty; \"Casual\" is used"},
      // The player's figure would show without the parts it has no clothes for.
      {"myclothes", "Pyjamas", "Casual",
       "Stored \"myclothes\" of \"Pyjamas\" is no outfit; \"Casual\" is used"},
      {"myclothes", "Wedding", "Wedding", ""},
      {"myname", "", "Player", "Stored \"myname\" is empty; \"Player\" is used"},
      {"myhair", "Ombre", "Ombre", ""},
      {"myname", " ", " ", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " \"" + c.stored + "\"");
    engine::LogCapture log;
    GameStateBinding binding({StoryFixture("base")});
    Fill(binding.Store(), {{c.key, c.stored}});
    GlobalVariables::SetStoryBook();
    // The key decides which live value to read; a key other than hair or clothes means the name.
    const std::string restored = std::string(c.key) == "myhair" ? GlobalVariables::strMyHairstyle()
                                 : std::string(c.key) == "myclothes"
                                     ? GlobalVariables::strMyChlothes()
                                     : GlobalVariables::strMyName();
    EXPECT_EQ(restored, c.restored);
    // Compares all warnings, so a case without a problem must log none and the others exactly one.
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              c.warning.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.warning});
    // The message is built only if the check fails, and then the list has a first entry.
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
    EXPECT_EQ(binding.Store().GetString(c.key), c.stored) << "kept until the game writes it";
  }
}

TEST(Restore, WithoutAStoryBookNothingIsWritten) {
  engine::LogCapture log;
  GameStateBinding binding;  // no story at all
  Fill(binding.Store(), {{"currentChapter", 3}, {"currentScene", 2}, {"myname", "Mila"}});
  // Taken after filling, so a default or a step marker added by the restore would show up as an
  // extra key.
  const std::vector<std::string> before = binding.Store().Keys();
  GlobalVariables::SetStoryBook();
  EXPECT_EQ(binding.Store().Keys(), before);
  EXPECT_FALSE(binding.Store().HasUnsavedChanges());
  // The player's name is still read from the store, although there is no book to place a position
  // in.
  EXPECT_EQ(GlobalVariables::strMyName(), "Mila");
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "SetStoryBook: the story book has no chapters; nothing is restored"));
}

TEST(Restore, ANewBookDropsWhatWasNotSaved) {
  engine::LogCapture log;
  GameStateBinding binding({StoryFixture("base")});
  GlobalVariables::SetStoryBook();
  // The state and the scene are changed in memory only, while SetChapterStatus also saves. After
  // the next restore index 1 is locked again and the scene is back at 0, but index 2 stays
  // unlocked.
  GlobalVariables::storyBook()->listChapter[1].state = ChapterStatus::Unlock;
  GlobalVariables::storyBook()->SetCurrentScene(1);
  GlobalVariables::storyBook()->SetChapterStatus(2, ChapterStatus::Unlock);

  GlobalVariables::SetStoryBook();
  EXPECT_EQ(GlobalVariables::storyBook()->listChapter[1].state, ChapterStatus::Lock);
  EXPECT_EQ(GlobalVariables::storyBook()->listChapter[2].state, ChapterStatus::Unlock);
  EXPECT_EQ(Cursor(), "0/0/0/-1/0");
}

}  // namespace
}  // namespace game
