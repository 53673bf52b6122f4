/*
 * Checks what GlobalVariables writes to the settings store while a story is played: the reading
 * position, chapter states, player values, language and notification topic. The fixture restores
 * the base story from an empty store, so a test starts at position 0/0/0/-1/0 with the defaults
 * saved. Tests then move the book in memory, call a static method and compare the book, the store
 * and the log. HasUnsavedChanges being false shows that a method saved its own writes instead of
 * leaving that to the caller. The last two tests work without the fixture, one on plain text and
 * one on a world with no store.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "game/state/GlobalVariables.h"
#include "game/story/StoryBook.h"
#include "tests/support/GameStateBinding.h"

namespace game {
namespace {

using engine::LogLevel;
using testing_support::GameStateBinding;
using testing_support::StoryFixture;

// The base story restored from an empty store.
class Progress : public ::testing::Test {
 protected:
  // The restore has to run first, because it creates the book that the tests move around in.
  // Clearing the log afterwards leaves only what the test itself causes.
  Progress() : binding({StoryFixture("base")}) {
    GlobalVariables::SetStoryBook();
    log.Clear();
  }

  static StoryBook& Book() { return *GlobalVariables::storyBook(); }

  // Moves the position in memory only; the store keeps its old values until a method under test
  // saves.
  static void Place(int chapter, int scene, int item, int answer, int line) {
    Book().SetCurrentChapter(chapter);
    Book().SetCurrentScene(scene);
    Book().SetCurrentStoryItem(item);
    Book().SetCurrentAnswerIndex(answer);
    Book().SetCurrentLine(line);
  }

  // Joins the stored position as chapter/scene/item/answer/line. A missing key would show as 99,
  // which cannot be mistaken for the -1 that stands for no answer.
  std::string Stored() {
    std::string text;
    for (const char* key :
         {"currentChapter", "currentScene", "currentStoryItem", "currentAnswer", "currentLine"}) {
      text += (text.empty() ? "" : "/") + std::to_string(binding.Store().GetInt(key, 99));
    }
    return text;
  }

  engine::LogCapture log;
  GameStateBinding binding;
};

TEST_F(Progress, SavesTheReadingPosition) {
  Place(1, 2, 3, 1, 4);
  GlobalVariables::SaveCurrentProgress();
  EXPECT_EQ(Stored(), "1/2/3/1/4");
  EXPECT_FALSE(binding.Store().HasUnsavedChanges());
  EXPECT_TRUE(log.Contains(LogLevel::Info, "- 1- 2 - 3 - 4"));

  // A chapter index beyond the book is not saved as it is: the story starts again.
  Place(7, 2, 3, 1, 4);
  GlobalVariables::SaveCurrentProgress();
  EXPECT_EQ(Stored(), "0/0/0/-1/0");
}

TEST_F(Progress, ResetKeepsBranchesChapterStatesAndChoices) {
  binding.Store().SetString("NextScene_scene_1", "2");
  binding.Store().SetString("Finished_1", "End");
  Book().SetChaoterUnlockAtIndex(1);
  GlobalVariables::SetMyName("Mila");
  Place(1, 2, 3, 1, 4);

  GlobalVariables::ResetStory();
  EXPECT_EQ(Stored(), "0/0/0/-1/0");
  EXPECT_EQ(Book().GetCurrentNumOfScene(), 0);
  EXPECT_EQ(Book().GetCurrentAnswerIndex(), -1);
  EXPECT_EQ(binding.Store().GetString("NextScene_scene_1"), "2");
  EXPECT_EQ(binding.Store().GetString("Finished_1"), "End");
  // 0 is the number kept for an unlocked chapter. A reset that dropped the state would give -1
  // instead.
  EXPECT_EQ(GlobalVariables::GetChapterStatus(1), 0);
  EXPECT_EQ(binding.Store().GetString("myname"), "Mila");
  EXPECT_FALSE(binding.Store().HasUnsavedChanges());
}

TEST_F(Progress, ChoosingAChapterResumesItOrStartsAnother) {
  Place(0, 1, 2, 0, 3);
  GlobalVariables::SetChapterStory(0);
  EXPECT_EQ(Book().GetCurrentNumOfScene(), 1);
  EXPECT_EQ(Book().GetCurrentNumOfStoryItem(), 2);
  EXPECT_EQ(Book().GetCurrentAnswerIndex(), 0);
  EXPECT_EQ(Book().GetCurrentNumOfLine(), 3);
  EXPECT_EQ(Stored(), "0/0/0/-1/0") << "nothing saved for the same chapter";

  // A different chapter starts at its beginning and is saved at once: the scene, item and line go
  // to 0 and the answer to -1.
  GlobalVariables::SetChapterStory(2);
  EXPECT_EQ(Stored(), "2/0/0/-1/0");
  EXPECT_EQ(Book().GetCurrentNumOfChapter(), 2);
  EXPECT_EQ(Book().GetCurrentNumOfScene(), 0);
  EXPECT_EQ(Book().GetCurrentAnswerIndex(), -1);
}

TEST_F(Progress, ChapterStatesAreReadBackAsSaved) {
  // -1 means that no state was ever saved for this chapter, whatever state the book itself gives
  // it.
  EXPECT_EQ(GlobalVariables::GetChapterStatus(2), -1);
  GlobalVariables::SetChapterStatus(2, ChapterStatus::FreeToUnlock);
  EXPECT_EQ(GlobalVariables::GetChapterStatus(2), 1);
  EXPECT_FALSE(binding.Store().HasUnsavedChanges());
}

TEST_F(Progress, EmptyPlayerValuesAreRefused) {
  int switchChecks = 0;
  // Installed after the fixture's restore, which runs the check as well, so the count starts with
  // the setters below.
  GlobalVariables::UseTestSwitchCheck([&] { ++switchChecks; });
  struct Setter {
    std::string key;
    void (*set)(const std::string&);
    // Points at the live value behind the setter, so a refused call can be seen to leave both
    // memory and store alone.
    std::string* field;
  };
  const std::vector<Setter> setters = {
      {"myname", &GlobalVariables::SetMyName, &GlobalVariables::strMyName()},
      {"myclothes", &GlobalVariables::SetMyClothes, &GlobalVariables::strMyChlothes()},
      {"myhair", &GlobalVariables::SetMyHairstyle, &GlobalVariables::strMyHairstyle()},
  };
  for (const Setter& setter : setters) {
    setter.set("Bun");
    EXPECT_EQ(*setter.field, "Bun") << setter.key;
    EXPECT_EQ(binding.Store().GetString(setter.key), "Bun") << setter.key;
    EXPECT_FALSE(binding.Store().HasUnsavedChanges()) << setter.key;
    log.Clear();
    setter.set("");
    EXPECT_EQ(*setter.field, "Bun") << setter.key;
    EXPECT_EQ(binding.Store().GetString(setter.key), "Bun") << setter.key;
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Invalid Format - prazan string"});
  }
  // Three values were set and three refused, yet the check ran once: clothes and hair do not
  // trigger it, and neither does an empty name.
  EXPECT_EQ(switchChecks, 1) << "only a name that was set";
}

TEST_F(Progress, AcceptsOnlyTheCodesOfTheGamesLanguages) {
  // A code must match as a whole, with its underscore and in lower case: _hols is accepted but
  // _hol is not, and _usa_eng fails although it begins with a valid code.
  const std::vector<std::pair<std::string, bool>> codes = {
      {"_usa", true}, {"_eng", true},      {"_hols", true}, {"_ita", true}, {"_id", true},
      {"_ar", true},  {"_ko", false},      {"_hol", false}, {"", false},    {"_", false},
      {"usa", false}, {"_usa_eng", false}, {"_USA", false}};
  for (const auto& [code, accepted] : codes) {
    // Going back to a known language first makes a refusal visible, since memory and store must
    // then still hold _srb.
    GlobalVariables::SetMyLanguge("_srb");
    log.Clear();
    GlobalVariables::SetMyLanguge(code);
    const std::string expected = accepted ? code : "_srb";
    EXPECT_EQ(GlobalVariables::strMyLanguage(), expected) << code;
    EXPECT_EQ(binding.Store().GetString("choosenLanguage"), expected) << code;
    const std::vector<std::string> errors =
        accepted ? std::vector<std::string>{}
                 : std::vector<std::string>{"Jezik --" + code + "-- ne postoji u listi jezika!!!"};
    EXPECT_EQ(log.Errors(), errors) << code;
  }
}

TEST_F(Progress, TheStartLanguageScreenShowsOnce) {
  // Asking is what marks the screen as shown: the first call returns true and saves that, so later
  // calls return false.
  EXPECT_TRUE(GlobalVariables::ShowStartLanguage());
  EXPECT_FALSE(binding.Store().HasUnsavedChanges());
  EXPECT_FALSE(GlobalVariables::ShowStartLanguage());
  EXPECT_FALSE(GlobalVariables::ShowStartLanguage());
}

TEST_F(Progress, TheNotificationTopicHasADefault) {
  EXPECT_EQ(GlobalVariables::GetFireBaseTopic(), "Quorlin_gp_usa");
  GlobalVariables::SetFireBaseTopic("Quorlin_gp_srb");
  EXPECT_EQ(GlobalVariables::GetFireBaseTopic(), "Quorlin_gp_srb");
  EXPECT_FALSE(binding.Store().HasUnsavedChanges());
}

TEST_F(Progress, LastUnlockedChapter) {
  using S = ChapterStatus;
  // The result is the index just before the first Lock or End, and FreeToUnlock and Promotion do
  // not stop the search. With Unlock, Unlock, End, Unlock it is 1, as the last chapter lies behind
  // the End. A Lock at the very start and an empty list both give 0.
  const std::vector<std::pair<std::vector<S>, int>> cases = {
      {{S::Unlock, S::Unlock, S::FreeToUnlock, S::Lock}, 2},
      {{S::Unlock, S::Lock}, 0},
      {{S::Lock, S::Unlock}, 0},
      {{S::Unlock, S::Unlock, S::End, S::Unlock}, 1},
      {{S::Unlock, S::Promotion, S::Unlock}, 2},
      {{}, 0},
  };
  for (const auto& [states, expected] : cases) {
    // The list is replaced in memory only, so the restored states have no part in the result.
    Book().listChapter.clear();
    for (S state : states) {
      Book().listChapter.emplace_back();
      Book().listChapter.back().state = state;
    }
    EXPECT_EQ(GlobalVariables::GetLastUnlockSceneIndex(), expected) << states.size();
  }
}

TEST(RightToLeftText, MovesUpToThreeLeadingStopsToTheEnd) {
  // A leading exclamation mark counts as a stop but comes back as a full stop, so "!.x" becomes
  // "x..". Of four leading stops only three move: "....Hi" becomes ".Hi...". Stops already at the
  // end stay there.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"..Hi", "Hi.."}, {"!Hi", "Hi."}, {"....Hi", ".Hi..."}, {"Hi.", "Hi."},
      {"", ""},         {"...", "..."}, {"!.x", "x.."}};
  for (const auto& [text, expected] : cases) {
    // The method changes its argument in place, so it gets a copy and the table's text remains for
    // the failure message.
    std::string changed = text;
    GlobalVariables::SetTackaForArabian(changed);
    EXPECT_EQ(changed, expected) << text;
  }
}

TEST(UnboundState, WorksWithoutAStoreAndSaysSo) {
  engine::LogCapture log;
  engine::World world;  // no settings store, no resources
  // Reading without a store quietly gives the default; the single error expected below comes from
  // the write.
  EXPECT_EQ(GlobalVariables::GetChapterStatus(0), -1);
  GlobalVariables::SetMyName("Mila");
  // The name still changes in memory; only keeping it for the next start fails.
  EXPECT_EQ(GlobalVariables::strMyName(), "Mila");
  EXPECT_EQ(log.Errors(),
            std::vector<std::string>{"No settings store is bound; \"myname\" is not kept"});
  EXPECT_TRUE(GlobalVariables::GetDataPath().empty());
}

}  // namespace
}  // namespace game
