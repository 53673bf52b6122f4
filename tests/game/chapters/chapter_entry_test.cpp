/*
 * Runs the entries of the chapters row inside the real main menu and checks how they look, count
 * down and answer a press. A test first prepares the store or the story book, then opens the row,
 * which fills the entries from them, and then presses an entry or lets time pass. The outcome is
 * read in several places that have to agree: the entry's parts, the book's chapter states, the
 * stored values, the calls to the native side and the log. Chapter names count from 1, while the
 * book's indexes and the store's values and ChapterStatus keys count from 0, so chapter 3 is index
 * 2.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/media/Picture.h"
#include "engine/ui/Slider.h"
#include "tests/game/chapters/MenuWorld.h"
#include "tests/support/BundledStoryErrors.h"

namespace game {
namespace {

using engine::LogLevel;
using testing::MenuWorld;

constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};

// The bundled story in the main menu: chapter 1 open, 2 closed, 3 waiting (60 s), 6 waiting
// (an hour), the end entry and two promotions.
struct ChapterEntries : ::testing::Test, MenuWorld {
  // Only the menu is entered here, not the chapters row, so that a test can still change the store
  // or the book before ShowChapters fills the entries.
  ChapterEntries() { EnterMainMenu(); }

  // Gives "(none)" for an image without a sprite, so that a missing frame fails as a text mismatch
  // instead of a null access.
  std::string FramePicture(ScrolItemChapter* entry) {
    auto* image = PartOf(entry, "Image")->GetComponent<engine::Image>();
    return image->GetSprite() ? image->GetSprite()->Name() : "(none)";
  }
  // Reads the part's own active flag, not whether its parents are active too. The part has to
  // exist, as the result of PartOf is used unchecked.
  bool Shown(ScrolItemChapter* entry, const std::string& path) {
    return PartOf(entry, path)->ActiveSelf();
  }
  float Bar(ScrolItemChapter* entry) {
    return PartOf(entry, "Slider")->GetComponent<engine::Slider>()->Value();
  }
  // Presses the button component itself rather than a point on the screen, so the entry need not
  // be scrolled into view. The frame afterwards lets the effects of the press run.
  void Press(ScrolItemChapter* entry) {
    entry->GetComponent<engine::Button>()->Press();
    Frames(1);
  }
  bool Logged(LogLevel level, const std::string& text) { return log.Contains(level, text); }
  // Counts calls that match the whole text, arguments included; a call with another number or id
  // is not counted.
  int Sent(const std::string& call) {
    auto calls = NativeCalls();
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
  }
};

// How an entry looks in each state.
struct Look {
  const char* chapter;
  const char* frame;
  engine::Color frameColour;
  // lockShown is whether the lock's Image is enabled, as its object stays active in every state.
  // waitingShown stands for the slider, its time text and the video button, which come and go
  // together.
  bool lockShown, waitingShown, adShown;
  engine::Color ownColour;
  bool pressable;
  const char* title;
};

// Waiting and closed chapters are grey but still pressable, because a press on them leads to a
// video or a pop-up. Of the five looks only the end entry cannot be pressed.
TEST_F(ChapterEntries, EachStateHasItsLook) {
  ShowChapters();
  // The index counts from 0, so 10 is chapter "11". Entry() searches by the chapter's name, which
  // is why this entry is looked up as "11" from here on.
  Entry("4")->SetData(10);  // the end entry, as the end-of-chapter menu shows it
  const Look looks[] = {
      {"1", "ChapterFrameFree", kWhite, false, false, false, kWhite, true, "Chapter 1"},
      {"3", "ChapterFrameFree", kWhite, true, true, false, kGrey, true, "Chapter 3"},
      {"2", "ChapterFrameLock", kWhite, true, false, false, kGrey, true, "Chapter 2"},
      {"11", "ChapterFrameLock", {1, 1, 1, 0.7f}, false, false, false, kWhite, false, "THE END"},
      {"Lighthouse", "ChapterFrameFree", kWhite, false, false, true, kWhite, true,
       "Lighthouse Hearts"},
  };
  for (const Look& look : looks) {
    SCOPED_TRACE(look.chapter);
    ScrolItemChapter* entry = Entry(look.chapter);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(FramePicture(entry), look.frame);
    EXPECT_EQ(PartOf(entry, "Image")->GetComponent<engine::Image>()->GetColor(), look.frameColour);
    auto* lock = PartOf(entry, "ImgLock")->GetComponent<engine::Image>();
    EXPECT_EQ(lock->Enabled(), look.lockShown);
    EXPECT_TRUE(PartOf(entry, "ImgLock")->ActiveSelf()) << "enabled or not, never hidden";
    for (const char* part : {"Slider", "Slider/TextTime", "ButtonWatchVideo"})
      EXPECT_EQ(Shown(entry, part), look.waitingShown) << part;
    EXPECT_EQ(Shown(entry, "IconAd"), look.adShown);
    EXPECT_EQ(entry->GetComponent<engine::Image>()->GetColor(), look.ownColour);
    EXPECT_EQ(entry->GetComponent<engine::Button>()->Interactable(), look.pressable);
    EXPECT_EQ(TextOf(entry, "Chapter/Text"), look.title);
  }
  auto* picture = PartOf(Entry("9"), "Chapter_Img")->GetComponent<engine::Image>();
  ASSERT_NE(picture->GetSprite(), nullptr);
  EXPECT_EQ(picture->GetSprite()->Name(), "chapter_9") << "from the second sheet";
  // Comparing with an empty list, rather than checking a count, prints the stray errors when this
  // fails.
  EXPECT_EQ(log.Errors(), std::vector<std::string>{}) << ErrorsText();
}

TEST_F(ChapterEntries, AWaitingChapterCountsDownOnTheDeviceClockAndOpensWhenItsTimeIsUp) {
  ShowChapters();
  // The same entry is held to the end of the test, so the countdown has to open it in place.
  ScrolItemChapter* entry = Entry("3");
  EXPECT_EQ(TextOf(entry, "Slider/TextTime"), "01:00 min");
  EXPECT_FLOAT_EQ(Bar(entry), 0.05f) << "a wait just begun shows 5 %";
  EXPECT_EQ(entry->RefreshRate(), 1) << "less than an hour left";
  EXPECT_EQ(Sent("sendNotification(\"A new chapter is unlocked!\", 60, 1112333)"), 1);

  Seconds(30);
  EXPECT_EQ(TextOf(entry, "Slider/TextTime"), "30 s");
  // 30 of 60 seconds have passed, which is half; the 5 % seen at the start is a least value and is
  // not added on top.
  EXPECT_FLOAT_EQ(Bar(entry), 0.5f);
  // 30 and 31 seconds make 61, one past the wait, so that a refresh falls after its end.
  Seconds(31);
  EXPECT_EQ(ChapterAt(2).state, ChapterStatus::Unlock);
  // The fallback of -1 tells a missing key from a stored Unlock, whose value is 0.
  EXPECT_EQ(binding.Store().GetInt("ChapterStatus_2", -1), static_cast<int>(ChapterStatus::Unlock));
  EXPECT_FALSE(Shown(entry, "Slider"));
  EXPECT_FALSE(PartOf(entry, "ImgLock")->GetComponent<engine::Image>()->Enabled());
  EXPECT_EQ(Sent("sendNotification(\"A new chapter is unlocked!\", 60, 1112333)"), 1)
      << "one notification for the whole wait";
}

// The two cases sit on either side of the limit: exactly 3600 seconds left still refreshes once a
// minute, 3599 already once a second. The time text changes its form at the same point, from hours
// to minutes.
TEST(ChapterEntryRefresh, AMinuteApartUntilTheLastHourThenEverySecond) {
  struct Case {
    int duration;
    float rateAtFirst;
    const char* shown;
  };
  for (const Case& c : {Case{3600, 60, "1:00 h"}, Case{3599, 1, "59:59 min"}}) {
    SCOPED_TRACE(c.duration);
    // Each case needs a world of its own, and the duration has to be stored before the menu is
    // entered. The ChapterEntries fixture enters it in its constructor, which would be too late.
    MenuWorld menu;
    menu.binding.Store().SetInt("Notify_Duration_Chapter_6", c.duration);
    menu.EnterMainMenu();
    menu.ShowChapters();
    ScrolItemChapter* entry = menu.Entry("6");
    EXPECT_EQ(entry->RefreshRate(), c.rateAtFirst);
    EXPECT_EQ(MenuWorld::TextOf(entry, "Slider/TextTime"), c.shown);
    // One second more than the slow rate of 60, so the first case gets its next refresh, finds
    // less than an hour left and changes to the fast rate.
    menu.Seconds(61);
    EXPECT_EQ(entry->RefreshRate(), 1) << "under an hour left, and it stays so";
    EXPECT_NE(MenuWorld::TextOf(entry, "Slider/TextTime"), c.shown);
  }
}

TEST_F(ChapterEntries, AChapterWhoseTimeIsUpWhenShownIsOpenAtOnce) {
  // A day before the moment the device clock starts at, so chapter 3's wait of 60 seconds is long
  // over when the row is first shown.
  binding.Store().SetString("Notify_Time_Chapter_3", "2026-12-25 04:30:12 +0000");
  // The book's first chapter waiting as well: the book leaves it alone, so the entry opens it
  // rather than ask again without end.
  binding.Store().SetString("Notify_Time_Chapter_1", "2026-12-25 04:30:12 +0000");
  // The bundled story has chapter 1 open, so it is set to waiting by hand before the row is
  // filled.
  ChapterAt(0).state = ChapterStatus::FreeToUnlock;
  ShowChapters();
  for (const char* name : {"1", "3"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Entry(name)->Chapter()->state, ChapterStatus::Unlock);
    EXPECT_FALSE(Shown(Entry(name), "Slider")) << "no countdown";
    EXPECT_EQ(TextOf(Entry(name), "Slider/TextTime"), "");
  }
  // A wait that is already over must not announce itself with a notification.
  EXPECT_EQ(Sent("sendNotification(\"A new chapter is unlocked!\", 60, 1112333)"), 0);
  EXPECT_EQ(binding.Store().GetInt("ChapterStatus_0", -1), static_cast<int>(ChapterStatus::Unlock));
  // The list holds nothing about chapter 3: that one was opened without the entry having to step
  // in.
  EXPECT_EQ(log.Texts(LogLevel::Warning),
            std::vector<std::string>{"Chapter entry: the story book left chapter 1 as it was "
                                     "when its waiting time is over; the entry opens it"});
}

TEST_F(ChapterEntries, AnOpenChapterPlaysFromItsBeginning) {
  ShowChapters();
  // Index 1 is chapter 2. Without this the position would be at chapter 1 already, and the checks
  // after the tap could not show that it moved.
  Book().SetCurrentChapter(1);  // reading elsewhere
  ASSERT_TRUE(driver.TapLabel("Chapter 1"));
  EXPECT_TRUE(Logged(LogLevel::Info, "Klikno na ItemChapter 1"));
  EXPECT_EQ(Book().GetCurrentNumOfChapter(), 0);
  EXPECT_EQ(binding.Store().GetInt("currentChapter", -1), 0);
  Frames(1);
  EXPECT_EQ(ActiveScene(), "scene_1");
}

// The place counts from 0: scene 2 plays scene_3, and 5 is the first value past a chapter of five
// scenes, whose last index is 4. When the scene is gone the kept item is dropped as well, since it
// belonged to that scene.
TEST(ChapterEntry, TheChapterBeingReadResumesAtItsPlaceOrStartsOverWhenThePlaceIsGone) {
  struct Case {
    int scene, item;    // the place restored, in chapter 1 of five scenes
    std::string plays;  // the scene its entry plays
    bool warned;
  };
  const Case cases[] = {{2, 3, "scene_3", false},
                        // Kept from a book whose chapter had more scenes.
                        {5, 3, "scene_1", true},
                        {1000, 0, "scene_1", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE("scene " + std::to_string(c.scene));
    MenuWorld game;
    game.EnterMainMenu();
    // The chapter is left at index 0, so chapter 1 is the one being read and its entry resumes
    // instead of starting over.
    game.Book().SetCurrentScene(c.scene);
    game.Book().SetCurrentStoryItem(c.item);
    game.ShowChapters();
    ASSERT_TRUE(game.driver.TapLabel("Chapter 1"));
    game.Frames(1);
    EXPECT_EQ(game.ActiveScene(), c.plays);
    // Playing a bundled scene may log errors that the story is known to have; any other error
    // fails the test.
    for (const std::string& error : game.log.Errors())
      EXPECT_TRUE(testing_support::IsBundledStoryError(error)) << error;
    // Compared with c.warned rather than only expected, so a warning in the case that resumes
    // properly fails too.
    EXPECT_EQ(
        game.log.Contains(LogLevel::Warning,
                          "Chapter 1: the reading position's scene " + std::to_string(c.scene) +
                              " is past its 5 scenes; the chapter starts at its beginning"),
        c.warned);
    if (c.warned) {
      EXPECT_EQ(game.Book().GetCurrentNumOfStoryItem(), 0);
      EXPECT_EQ(game.binding.Store().GetInt("currentScene", -1), 0) << "and is kept so";
    } else {
      EXPECT_EQ(game.Book().GetCurrentNumOfStoryItem(), c.item) << "resumed where it was left";
    }
  }
}

// A store from a book with more chapters can hold a state for the index of this book's end
// entry; opened by it, the entry has nothing to play.
TEST(ChapterEntry, AnOpenEntryWithoutScenesPlaysNothingAndKeepsTheReadingPosition) {
  MenuWorld game;
  // Key 10 is the end entry, chapter "11", and 0 is Unlock, as the assertion on its state below
  // confirms. It is stored before the menu is entered so that the book takes it up.
  game.binding.Store().SetInt("ChapterStatus_10", 0);
  game.binding.Store().SetInt("startPart2", 1);
  // A reading position away from 0 in both chapter and scene, so that a press which resets either
  // of them shows in the checks at the end.
  game.binding.Store().SetInt("currentChapter", 1);
  game.binding.Store().SetInt("currentScene", 2);
  game.EnterMainMenu();
  game.ShowChapters();
  ScrolItemChapter* end = nullptr;
  // Goes through the row itself and not through Entry(), which leaves out entries that are about
  // to be destroyed.
  for (engine::GameObject* e : game.Row().Entries())
    if (auto* entry = e->GetComponent<ScrolItemChapter>())
      if (entry->Chapter() != nullptr && entry->Chapter()->name == "11") end = entry;
  ASSERT_NE(end, nullptr);
  ASSERT_EQ(end->Chapter()->state, ChapterStatus::Unlock);
  end->GetComponent<engine::Button>()->Press();
  // A whole second, so that a scene change started by the press would have had time to happen.
  game.Seconds(1);
  EXPECT_EQ(game.ActiveScene(), "MainMenu");
  EXPECT_EQ(game.log.Errors(), std::vector<std::string>{});
  EXPECT_TRUE(
      game.log.Contains(LogLevel::Warning, "Chapter entry: chapter 11 has no scenes to play"));
  EXPECT_EQ(game.Book().GetCurrentNumOfChapter(), 1);
  EXPECT_EQ(game.binding.Store().GetInt("currentChapter", -1), 1);
  EXPECT_EQ(game.binding.Store().GetInt("currentScene", -1), 2);
}

// Pressing a waiting chapter only stores which one the reward is for. A second press overwrites
// the first, so after 3 and then 6 the stored index is 5 and the reward opens chapter 6 alone.
TEST_F(ChapterEntries, TheRewardOpensTheWaitingChapterPressedLast) {
  ShowChapters();
  Press(Entry("3"));
  Press(Entry("6"));
  EXPECT_EQ(binding.Store().GetInt("ChapterReward", -1), 5);
  // The press saves the index at once; it does not leave it as a pending change while the video is
  // asked for.
  EXPECT_FALSE(binding.Store().HasUnsavedChanges());
  EXPECT_EQ(Sent("flurryAnalytics(\"GetReward3\")"), 1);
  EXPECT_EQ(Sent("flurryAnalytics(\"GetReward6\")"), 1);
  // Each press asks for a video, so two presses make two requests even though only the last
  // chapter is remembered.
  EXPECT_EQ(Sent("startAction(\"Reward\")"), 2);
  EXPECT_EQ(ChapterAt(5).state, ChapterStatus::FreeToUnlock) << "the press itself opens nothing";

  // The video has been watched: the native side reports it.
  world.QueueNativeCallback("TarqestoCMS", "RewardFinished", "1");
  // The callback is only queued, so nothing has changed until frames run. The row is built again
  // on the way, which is why the entries are looked up anew below instead of being kept from
  // before.
  Frames(2);
  EXPECT_EQ(ChapterAt(5).state, ChapterStatus::Unlock);
  EXPECT_EQ(ChapterAt(2).state, ChapterStatus::FreeToUnlock);
  // The id belongs to chapter 6, as 1112333 does to chapter 3. Its wait has ended early, so the
  // pending notification must not arrive later.
  EXPECT_EQ(Sent("cancelNotification(1112336)"), 1);
  EXPECT_EQ(Sent("flurryAnalytics(\"RecivedReward6\")"), 1);
  EXPECT_FALSE(Shown(Entry("6"), "Slider")) << "the rebuilt row shows it open";
  EXPECT_TRUE(Shown(Entry("3"), "Slider"));
  EXPECT_EQ(log.Errors(), std::vector<std::string>{}) << ErrorsText();
}

// One press on a closed chapter has three outcomes: in the main menu it opens the pop-up and
// leaves the chapter closed, under the testers' name it opens the chapter, and in the
// end-of-chapter menu it only logs.
TEST_F(ChapterEntries, AClosedChapterAsksForTheEarlierOnesOnlyInTheMainMenu) {
  ShowChapters();
  Press(Entry("2"));
  // The pop-up asks for the earlier chapters first.
  engine::GameObject* popUp = Object("Canvas/PopUp");
  EXPECT_TRUE(popUp->ActiveSelf());
  EXPECT_TRUE(popUp->GetComponent<engine::Animator>()->GetBool("IsOpen"));
  EXPECT_EQ(Object("Canvas/PopUp/Panel/Text")->GetComponent<engine::Text>()->GetText(),
            "Complete all previous\nchapters!");
  EXPECT_EQ(ChapterAt(1).state, ChapterStatus::Lock);
  Seconds(0.5);
  ASSERT_TRUE(Tap("Canvas/PopUp/Panel/Previous/ButtonClose"));

  // The testers' name opens it on the spot.
  GlobalVariables::strMyName() = ScrolItemChapter::DeveloperUnlockName();
  ASSERT_EQ(GlobalVariables::strMyName(), "QubadornPlak");
  Press(Entry("2"));
  EXPECT_EQ(ChapterAt(1).state, ChapterStatus::Unlock);
  EXPECT_EQ(FramePicture(Entry("2")), "ChapterFrameFree");

  // In the end-of-chapter menu a closed chapter's press does nothing.
  GlobalVariables::strMyName() = "Ana";
  // Closed by hand in the book, so that the offer, pointed at index 3 below, shows a closed
  // chapter 4.
  ChapterAt(3).state = ChapterStatus::Lock;
  ASSERT_TRUE(Start("EndMenu"));
  Frames(1);
  auto* offer = Object("Canvas/MainMenu/ButtonEmpty")->GetComponent<ScrolItemChapter>();
  offer->SetData(3);
  // Cleared after SetData, so that the two entries counted below come from the press alone.
  log.Clear();
  Press(offer);
  EXPECT_TRUE(Logged(LogLevel::Info, "Klikno na ItemChapter 4"));
  EXPECT_EQ(log.Entries().size(), 2u) << "the press line and the button's";
  EXPECT_EQ(ChapterAt(3).state, ChapterStatus::Lock);
}

TEST_F(ChapterEntries, APromotionSendsItsEventAndOpensItsStorePage) {
  ShowChapters();
  Press(Entry("SummerCamp"));
  // The event carries a name of its own, SummerCampCrush, and not the entry's SummerCamp.
  EXPECT_EQ(Sent("flurryAnalytics(\"Promotion_SummerCampCrush\")"), 1);
  // MenuWorld's opener records the address and reports success, so no browser is started;
  // comparing the whole list also catches a page opened twice.
  EXPECT_EQ(openedAddresses,
            std::vector<std::string>{"https://amourette-games.example/play/summer-camp-crush"});
}

TEST_F(ChapterEntries, NamesThatAreNoNumbersAndMissingPicturesAreReported) {
  // The names are changed before the row is filled, because the picture is looked up by name:
  // "one" asks for chapter_one, which does not exist.
  ChapterAt(0).name = "one";
  ChapterAt(2).name = "three";
  ChapterAt(3).name = "99";
  // Chapter 99 is opened so that its press gets as far as playing. Its name is a whole number,
  // unlike the other two, but the book has no such place, hence the different warning.
  ChapterAt(3).state = ChapterStatus::Unlock;
  ShowChapters();
  EXPECT_EQ(PartOf(Entry("99"), "Chapter_Img")->GetComponent<engine::Image>()->GetSprite(),
            nullptr);
  const std::vector<std::string> missing{
      "Ne postoji Sprite sa imenom: chapter_one , u tex : Texture/Ui_languages2",
      "Ne postoji Sprite sa imenom: chapter_three , u tex : Texture/Ui_languages2",
      "Ne postoji Sprite sa imenom: chapter_99 , u tex : Texture/Ui_languages2"};
  EXPECT_EQ(log.Errors(), missing);
  // Taken after the row is filled, since showing it may already make native calls; only those of
  // the three presses count.
  const auto callsBefore = NativeCalls().size();
  Press(Entry("one"));
  Press(Entry("three"));
  Press(Entry("99"));
  EXPECT_EQ(log.Count(LogLevel::Warning,
                      "Chapter entry: chapter 99 names no place in the story "
                      "book; the press does nothing"),
            1);
  EXPECT_EQ(Book().GetCurrentNumOfChapter(), 0) << "the reading position stays";
  EXPECT_EQ(log.Count(LogLevel::Warning,
                      "Chapter entry: the chapter name \"one\" is not a whole "
                      "number; the press does nothing"),
            1);
  EXPECT_EQ(log.Count(LogLevel::Warning,
                      "Chapter entry: the chapter name \"three\" is not a "
                      "whole number; the press does nothing"),
            1);
  // Chapter "three" is a waiting one, so its press would normally store a reward index and ask for
  // a video; without a usable number it has to do neither.
  EXPECT_FALSE(binding.Store().HasKey("ChapterReward"));
  EXPECT_EQ(NativeCalls().size(), callsBefore) << "no video asked for";
  EXPECT_EQ(ActiveScene(), "MainMenu");
}

}  // namespace
}  // namespace game
