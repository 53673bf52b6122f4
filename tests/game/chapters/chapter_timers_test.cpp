/*
 * Drives the chapter waiting times with a hand-moved clock and a native side that records its
 * calls. The first query for a chapter stores a start time and asks for one notification. Later
 * queries only compare the clock with that stored start, so tests that call CheckChapterTime more
 * than once depend on the order of their steps. The last test covers the stored text by itself:
 * what is written must read back as the same whole second, and malformed text must give no value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/host/RecordingNativeSide.h"
#include "game/chapters/NotificationLogic.h"
#include "game/chapters/StoredTime.h"
#include "tests/support/GameStateBinding.h"
#include "tests/support/NativeCalls.h"

namespace game {
namespace {

using engine::LogLevel;

// 2026-12-26 04:30:12 UTC, on a device an hour east of Greenwich.
constexpr double kStart = 1798259412;
constexpr int kCentralEurope = 3600;

// The chapter timers on the service client's object, with a recording native side and a clock
// the test moves.
struct ChapterTimers : ::testing::Test {
  engine::LogCapture log;
  testing_support::GameStateBinding binding;
  engine::World& world = binding.World();
  // Shared with the platform, so the recorded calls stay readable even after a test takes the
  // native side away from the world.
  std::shared_ptr<engine::RecordingNativeSide> native =
      std::make_shared<engine::RecordingNativeSide>();
  engine::ClockReading clock{kStart, kCentralEurope};
  NotificationLogic* timers = nullptr;

  ChapterTimers() {
    world.GetPlatform().SetNativeSide(native);
    // The lambda reads the clock member on every query, so changing it in a test takes effect
    // without setting the clock again.
    world.GetPlatform().SetClock([this] { return clock; });
    timers = world.CreateObject("TarqestoCMS")->AddComponent<NotificationLogic>();
  }
  void Pass(double seconds) { clock.utcSeconds += seconds; }
  std::vector<std::string> Calls() const { return testing_support::DescribeCalls(*native); }
  std::string Stored(const std::string& chapter) {
    return binding.Store().GetString("Notify_Time_Chapter_" + chapter, "(none)");
  }
};

TEST_F(ChapterTimers, TheFirstQueryStartsTheWaitAndSchedulesOneNotification) {
  Pass(-0.75);  // the start is kept to the next whole second
  EXPECT_EQ(timers->CheckChapterTime("3"), 60);
  EXPECT_EQ(Calls(),
            std::vector<std::string>{"sendNotification(\"Chapter unlocked.\", 60, 1112333)"});
  EXPECT_EQ(Stored("3"), "2026-12-26 05:30:12 +0100") << "local time with its offset";
  // The start is saved at once. Left only in memory, it would be lost if the game closed during
  // the wait.
  EXPECT_FALSE(binding.Store().HasUnsavedChanges());

  // Now 24.95 s past the stored start: 60 - 24.95 = 35.05, shown as 35.
  Pass(25.7);
  EXPECT_EQ(timers->CheckChapterTime("3"), 35) << "truncated toward zero";
  Pass(40);
  // 64.95 s have passed, so -4.95 is left. Truncation gives -4 where rounding down would give -5.
  // A finished wait goes below zero and is not held at 0.
  EXPECT_EQ(timers->CheckChapterTime("3"), -4);
  timers->SetChapterTime("3");
  EXPECT_EQ(Calls().size(), 1u) << "the wait never restarts";
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Vec je podeseno vreme za chapter_3"));
  EXPECT_EQ(Stored("3"), "2026-12-26 05:30:12 +0100");
}

TEST_F(ChapterTimers, ChaptersOutsideTheTableWaitThreeHoursWithIdsOfTheirOwn) {
  // The id is 1112330 plus the chapter number: 9 gives 1112339 and 21 gives 1112351.
  EXPECT_EQ(timers->CheckChapterTime("9"), 3 * 3600);
  EXPECT_EQ(timers->CheckChapterTime("21"), 3 * 3600);
  EXPECT_EQ(Calls(), (std::vector<std::string>{
                         "sendNotification(\"Back to story!\", 10800, 1112339)",
                         "sendNotification(\"Back to story!\", 10800, 1112351)",
                     }));
  // An override of the waiting time wins over the table.
  timers->SetChapterDuration("4", 45);
  EXPECT_EQ(binding.Store().GetInt("Notify_Duration_Chapter_4"), 45);
  EXPECT_EQ(timers->CheckChapterTime("4"), 45);
}

TEST_F(ChapterTimers, TheTablesOfWaitsIdsAndTexts) {
  const std::pair<const char*, int> waits[] = {{"2", 10},    {"3", 60},    {"4", 300},
                                               {"5", 1500},  {"6", 3600},  {"7", 7200},
                                               {"8", 10800}, {"1", 10800}, {"", 10800}};
  for (auto [chapter, seconds] : waits) EXPECT_EQ(timers->getSecond(chapter), seconds) << chapter;

  // Every chapter from 2 on has an id of its own; anything else shares chapter 4's.
  const std::pair<const char*, int> ids[] = {
      {"chapter2", 1112332},  {"chapter4", 1112334},           {"chapter20", 1112350},
      {"chapter21", 1112351}, {"chapter150", 1112480},         {"chapter1", 1112334},
      {"chapter0", 1112334},  {"chapter02", 1112334},          {"chapter-3", 1112334},
      {"chapter", 1112334},   {"chapter99999999999", 1112334}, {"backGame", 1112334}};
  // A leading zero, a minus sign, missing digits or a number too large for a 32-bit int all count
  // as "anything else".
  for (auto [name, id] : ids) EXPECT_EQ(timers->getId(name), id) << name;

  const std::pair<const char*, const char*> texts[] = {{"chapter2", "Chapter unlocked."},
                                                       {"chapter7", "Chapter unlocked."},
                                                       {"chapter8", "Back to story!"},
                                                       {"backGame", "Back to story!"},
                                                       {"anything", "Back to story!"}};
  for (auto [name, text] : texts) EXPECT_EQ(timers->getText(name), text) << name;
}

TEST_F(ChapterTimers, TimesLeftAreShownInSecondsMinutesOrHours) {
  const std::pair<int, const char*> cases[] = {
      {0, "00 s"},        {5, "05 s"},         {59, "59 s"},     {60, "01:00 min"},
      {309, "05:09 min"}, {3599, "59:59 min"}, {3600, "1:00 h"}, {7500, "2:05 h"},
      {10799, "2:59 h"},  {36000, "10:00 h"}};
  // Each form drops what is smaller than its last unit: 10799 s is 2 h 59 min 59 s and shows as
  // "2:59 h". Minutes are padded to two digits before "min", hours are not.
  for (auto [seconds, text] : cases)
    EXPECT_EQ(NotificationLogic::GetFormatedTime(seconds), text) << seconds;
}

TEST_F(ChapterTimers, TheDeviceClockDecidesButNeverMakesTheWaitLonger) {
  timers->CheckChapterTime("5");  // 1500 s
  Pass(600);
  EXPECT_EQ(timers->CheckChapterTime("5"), 900);
  // Set forward, the wait is shorter; set back to before it began, it is never longer than
  // the chapter's whole waiting time.
  Pass(800);
  EXPECT_EQ(timers->CheckChapterTime("5"), 100);
  // The clock now stands 3600 s before the start. Plain subtraction would leave 1500 + 3600 = 5100
  // s, so the result is capped at 1500.
  Pass(-5000);
  EXPECT_EQ(timers->CheckChapterTime("5"), 1500);
}

TEST_F(ChapterTimers, ASummerTimeChangeDoesNotMoveTheEndOfAWait) {
  // Begun at 01:59:50 in winter time; the clocks then go forward an hour.
  clock = {1774745990, 3600};
  timers->CheckChapterTime("6");
  EXPECT_EQ(Stored("6"), "2026-03-29 01:59:50 +0100");
  // Thirty real seconds later the local clock reads 03:00:20. Comparing local times without their
  // offsets would count 3630 s as passed and end the wait an hour early.
  clock = {1774745990 + 30, 7200};
  EXPECT_EQ(timers->CheckChapterTime("6"), 3600 - 30);
}

TEST_F(ChapterTimers, AStoredStartThatCannotBeReadCountsAsAWaitThatIsOver) {
  binding.Store().SetString("Notify_Time_Chapter_3", "26.12.2026 5:30:12");
  // Returning 0 opens the chapter. Treating the text as a missing start would begin a new wait and
  // overwrite it.
  EXPECT_EQ(timers->CheckChapterTime("3"), 0);
  EXPECT_EQ(log.Texts(LogLevel::Warning),
            std::vector<std::string>{
                "Notify_Time_Chapter_3: \"26.12.2026 5:30:12\" is not a time of the form "
                "2026-12-26 05:30:12 +0100; the wait of chapter 3 counts as over"});
  EXPECT_TRUE(Calls().empty()) << "no new wait, no notification";
  EXPECT_EQ(Stored("3"), "26.12.2026 5:30:12") << "what was stored is kept";
}

TEST_F(ChapterTimers, ANativeSideThatFailsIsLoggedAndTheWaitStillBegins) {
  world.GetPlatform().SetNativeSide(nullptr);
  // The start must be stored even when the notification cannot be sent, otherwise each query would
  // begin the wait again.
  EXPECT_EQ(timers->CheckChapterTime("3"), 60);
  timers->CloseNotification("chapter3");
  EXPECT_EQ(Stored("3"), "2026-12-26 05:30:12 +0100");
  EXPECT_TRUE(log.Contains(LogLevel::Info,
                           "!!!!!!!!!!!!!!!!!!!!!!!!!!! ERROR Saljem notifikaciju: chapter3 - za "
                           "period: 60 s"));
  EXPECT_TRUE(log.Contains(LogLevel::Info,
                           "!!!!!!!!!!!!!!!!!!!!!!!!!!! ERROR Zatvaram notifikaciju: chapter3"));

  world.GetPlatform().SetNativeSide(native);
  for (const char* name : {"chapter3", "chapter21", "backGame"}) timers->CloseNotification(name);
  // Only the three calls made after the native side came back are here; the earlier failed ones
  // are not kept and sent later.
  EXPECT_EQ(Calls(),
            (std::vector<std::string>{"cancelNotification(1112333)", "cancelNotification(1112351)",
                                      "cancelNotification(1112334)"}));
}

TEST(StoredTime, WritesAndReadsOneInstantWithItsOffset) {
  const std::pair<engine::ClockReading, const char*> moments[] = {
      {{kStart, 3600}, "2026-12-26 05:30:12 +0100"},
      {{kStart + 0.999, -5 * 3600 - 1800}, "2026-12-25 23:00:12 -0530"},  // whole seconds
      {{0, 0}, "1970-01-01 00:00:00 +0000"},
      {{951868799, 0}, "2000-02-29 23:59:59 +0000"},
      {{-3600, 0}, "1969-12-31 23:00:00 +0000"}};
  for (const auto& [moment, text] : moments) {
    EXPECT_EQ(FormatStoredTime(moment), text);
    // Rounds down, not toward zero, which matters for instants before 1970 that have a fraction.
    EXPECT_EQ(ParseStoredTime(text), static_cast<std::int64_t>(std::floor(moment.utcSeconds)))
        << text;
  }
  // Each text breaks one rule, such as a missing offset or sign, a month 13, a 29 February outside
  // a leap year, an offset of 60 minutes or a trailing space. The last has the length of a valid
  // text, so checking the length alone would let it through.
  for (const char* bad :
       {"", "2026-12-26 05:30:12", "2026-12-26 05:30:12 0100", "2026-13-01 00:00:00 +0000",
        "2026-02-29 00:00:00 +0000", "2026-12-26 24:00:00 +0000", "2026-12-26 05:30:12 +0160",
        "2026-12-26T05:30:12 +0100", "2026-12-26 05:30:12 +0100 ", "2026-12-26 5:30:12 +01000"})
    EXPECT_EQ(ParseStoredTime(bad), std::nullopt) << bad;
}

}  // namespace
}  // namespace game
