#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/ScrollView.h"
#include "engine/ui/Scrollbar.h"
#include "game/localisation/LanguageManager.h"
#include "tests/game/chapters/MenuWorld.h"

namespace game {
namespace {

using engine::LogLevel;
using testing::MenuWorld;

// The main menu's row: spacing 40, 75 before the first entry, entries 440 wide.
constexpr float kSpacing = 40;
constexpr float kInset = 75;
constexpr float kEntryWidth = 440;

// Where the row rests with the entry at place k of the row in view.
float RowPlaceFor(int k) {
  return kSpacing + kInset - static_cast<float>(k) * (kSpacing + kEntryWidth) -
         (k > 0 ? kEntryWidth / 4 : 0);
}

struct ChapterRow : ::testing::Test, MenuWorld {
  ChapterRow() { EnterMainMenu(); }
  float RowX() { return RowObject().GetTransform().AnchoredPosition().x; }
  int Logged(const std::string& text) { return log.Count(LogLevel::Info, text); }
  void SetStates(const std::vector<ChapterStatus>& states) {
    for (size_t i = 0; i < states.size(); ++i) ChapterAt(static_cast<int>(i)).state = states[i];
  }
};

TEST_F(ChapterRow, PlayFillsTheRowWithEveryChapterButTheEndInBookOrder) {
  ShowChapters();
  EXPECT_EQ(EntryNames(), (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9",
                                                    "10", "Lighthouse", "SummerCamp"}));
  engine::GameObject* templateEntry = Row().Template();
  ASSERT_NE(templateEntry, nullptr);
  EXPECT_EQ(templateEntry->Name(), "ButtonEmpty");
  EXPECT_FALSE(templateEntry->ActiveSelf()) << "the template stays hidden";
  EXPECT_EQ(templateEntry->GetComponent<ScrolItemChapter>(), nullptr);
  for (engine::GameObject* entry : Row().Entries()) {
    EXPECT_NE(entry->Name(), "ButtonEmpty");
    EXPECT_TRUE(entry->ActiveSelf());
  }
  EXPECT_EQ(Entry("1")->GetTransform().Size(), (engine::Vec2{440, 600}));
  EXPECT_EQ(Logged("DestroyItem"), 0);
  EXPECT_EQ(log.Errors(), std::vector<std::string>{}) << ErrorsText();
}

TEST_F(ChapterRow, ARefillReplacesTheEntriesAtTheEndOfTheFrameAndTwoInAFrameLeaveOneSet) {
  ShowChapters();
  std::vector<ScrolItemChapter*> first = Entries();
  Manager().OpenScroll("Chapter");
  // Until the frame ends the old entries are still there, before the new ones.
  EXPECT_EQ(Row().Entries().size(), 24u);
  EXPECT_EQ(Row().Entries().front(), &first.front()->GetGameObject());
  Manager().OpenScroll("Chapter");
  EXPECT_EQ(Row().Entries().size(), 36u);
  EXPECT_EQ(Logged("DestroyItem"), 24) << "each entry is destroyed once";
  Frames(1);
  EXPECT_EQ(Row().Entries().size(), 12u);
  const std::vector<ScrolItemChapter*> now = Entries();
  EXPECT_EQ(now.size(), 12u);
  EXPECT_EQ(std::find(now.begin(), now.end(), first.front()), now.end());
  EXPECT_EQ(Row().Template()->Name(), "ButtonEmpty") << "the template is never destroyed";
}

// Which chapter the row scrolls to, by the chapters' states in book order.
struct ScrollCase {
  const char* what;
  std::vector<ChapterStatus> states;
  std::string target;
  int place;  // of the target in the row
};

TEST_F(ChapterRow, TheRowScrollsToTheChapterThePlayerHasReached) {
  using S = ChapterStatus;
  const ScrollCase cases[] = {
      {"all open: the last before the end", std::vector<S>(10, S::Unlock), "10", 9},
      {"the first waiting one", {S::Unlock, S::Unlock, S::FreeToUnlock, S::Unlock}, "3", 2},
      {"the last open one before a closed one", {S::Unlock, S::Unlock, S::Lock}, "2", 1},
      {"promotions are passed over and remembered",
       {S::Unlock, S::Promotion, S::Unlock, S::Lock},
       "3",
       2},
      {"an ended chapter stops the search and leaves the row",
       {S::Unlock, S::End, S::Unlock},
       "1",
       0},
      // No entry matches: every width is taken off, and the row moves past its last entry.
      {"a closed first chapter", {S::Lock}, "", 12},
  };
  ShowChapters();
  for (const ScrollCase& c : cases) {
    SCOPED_TRACE(c.what);
    GlobalVariables::SetStoryBook();
    SetStates(std::vector<ChapterStatus>(10, S::Lock));
    SetStates(c.states);
    // As a press fills it: in a frame, whose end removes the old entries before the second
    // scroll in the next frame.
    Manager().InvokeAfter("Refill", 0, [this] { Manager().OpenScroll("Chapter"); });
    Frames(1);
    EXPECT_EQ(Row().TargetName(), c.target);
    Frames(1);
    const int entries = static_cast<int>(Entries().size());
    EXPECT_EQ(entries, 12 - static_cast<int>(std::count(c.states.begin(), c.states.end(), S::End)));
    const int place = c.target.empty() ? entries : c.place;
    EXPECT_FLOAT_EQ(RowX(), RowPlaceFor(place));
  }
  EXPECT_EQ(log.Errors(), std::vector<std::string>{}) << ErrorsText();
}

TEST_F(ChapterRow, ThePositionComesFromTheWidthsOfTheEntriesBeforeTheTarget) {
  ShowChapters();
  SetStates({ChapterStatus::Unlock, ChapterStatus::Unlock, ChapterStatus::FreeToUnlock});
  // Entries of their own widths, and a bare one (no chapter) of 300 after the first.
  const float widths[] = {500, 620, 700};
  for (int i = 0; i < 3; ++i) {
    engine::Transform& t = Entry(std::to_string(i + 1))->GetTransform();
    t.SetSizeDelta({widths[i], t.SizeDelta().y});
  }
  engine::GameObject* bare = Row().AddButton();
  bare->GetTransform().SetSizeDelta({300, 600});
  bare->SetSiblingIndex(2);  // after the template and the first entry
  Row().ScrollToLast();
  // x = s + inset - (s + 500) - (s + 300) - (s + 620), q from the last chapter entry passed.
  const float x = kInset - (kSpacing + 500) - (kSpacing + 300) - (kSpacing + 620);
  EXPECT_FLOAT_EQ(RowX(), kSpacing + x - 620 * 0.25f);
  EXPECT_EQ(Row().TargetName(), "3");

  // A target that reads as a negative number leaves the row where it is.
  ChapterAt(0).name = "-4";
  SetStates({ChapterStatus::FreeToUnlock});
  const float before = RowX();
  Row().ScrollToLast();
  EXPECT_EQ(Row().TargetName(), "-4");
  EXPECT_FLOAT_EQ(RowX(), before);
}

TEST_F(ChapterRow, AnotherCategoryIsAnErrorAndOnlyTheScrollsRun) {
  ShowChapters();
  std::vector<ScrolItemChapter*> before = Entries();
  auto* bar = Object("Canvas/Chapters/ChapterScroll/Scrollbar")->GetComponent<engine::Scrollbar>();
  bar->SetValue(0.7f);
  log.Clear();
  Manager().OpenScroll("Story");
  EXPECT_EQ(log.Errors(),
            std::vector<std::string>{"Pozvana je kategorija sa razlicitim imenom: - Story"});
  EXPECT_EQ(Logged("ScrollToPosition : 1"), 1);
  Frames(1);
  EXPECT_EQ(Entries(), before) << "the entries stay as they are";
  EXPECT_EQ(Logged("ScrollToPosition : 1"), 2) << "the second scroll, a frame later";
  EXPECT_FLOAT_EQ(RowX(), RowPlaceFor(0));
}

TEST_F(ChapterRow, ARefillIsMarkedForTwoSecondsAndMovesAreSeenUntilTheFrameEnds) {
  ShowChapters();  // the row filled half a second ago
  EXPECT_TRUE(Row().IsRefilling());
  Seconds(1.4);
  EXPECT_TRUE(Row().IsRefilling());
  EXPECT_EQ(Logged("ClearFlag"), 0);
  Seconds(0.2);
  EXPECT_FALSE(Row().IsRefilling());
  EXPECT_EQ(Logged("ClearFlag"), 1);
  EXPECT_FALSE(Row().IsCalled()) << "lowered at the end of every frame";

  // Dragging the row raises it until the frame's end.
  auto* view = Object("Canvas/Chapters/ChapterScroll")->GetComponent<engine::ScrollView>();
  view->SetHorizontalNormalizedPosition(0.5f);
  EXPECT_TRUE(Row().IsCalled());
  Frames(1);
  EXPECT_FALSE(Row().IsCalled());
}

TEST_F(ChapterRow, ADelayedFillWaitsHalfASecondAndAnotherCallStartsTheWaitAgain) {
  ShowChapters();
  log.Clear();
  Manager().OpenScrollAfter("Chapter");
  Seconds(0.3);
  Manager().OpenScrollAfter("Chapter");
  Seconds(0.4);
  EXPECT_EQ(Logged("DestroyItem"), 0);
  Seconds(0.2);
  EXPECT_EQ(Logged("DestroyItem"), 12) << "filled once";
  Seconds(1);
  EXPECT_EQ(Logged("DestroyItem"), 12);
}

TEST_F(ChapterRow, TheEntriesAreRelabelledAtTheEndOfTheFrameAfterALanguageChange) {
  ShowChapters();
  LanguageManager::chapter() = "Chapitre";
  Row().refreshLaguage = true;
  Row().refreshUnlockItemData = true;
  EXPECT_EQ(TextOf(Entry("2"), "Chapter/Text"), "Chapter 2");
  Frames(1);
  EXPECT_FALSE(Row().refreshLaguage);
  EXPECT_FALSE(Row().refreshUnlockItemData);
  EXPECT_EQ(TextOf(Entry("2"), "Chapter/Text"), "Chapitre 2");
  EXPECT_EQ(TextOf(Entry("Lighthouse"), "Chapter/Text"), "Lighthouse Hearts");
  EXPECT_EQ(log.Errors(), std::vector<std::string>{}) << "the template gets no message";

  // The scene's language manager lists the row among its panels.
  LanguageManager::Instance(world)->SetChangeLanguageSceneMenu("_fr");
  Frames(1);
  EXPECT_EQ(TextOf(Entry("2"), "Chapter/Text"), "Chapitre 2");
  EXPECT_EQ(TextOf(Entry("Lighthouse"), "Chapter/Text"), "Les Cœurs du Phare");
}

}  // namespace
}  // namespace game
