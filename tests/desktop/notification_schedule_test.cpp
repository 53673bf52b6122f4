/*
 * Checks that scheduled notifications are kept in a file and leave it once they are taken. Each
 * block opens a new NotificationSchedule on the same path, so the next object sees just what the
 * one before wrote; the inner scopes end the earlier object first. Times are plain numbers passed
 * in, so nothing waits. The second test reads a file written by hand, then uses a path where
 * nothing can be created.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/platform/NotificationSchedule.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

TEST(NotificationSchedule, KeptAcrossARestartAndTakenOnceWhenDue) {
  testing_support::TempFolder folder;
  const fs::path file = folder / NotificationSchedule::kFileName;
  {
    NotificationSchedule schedule(file);
    schedule.Schedule(1112332, "Chapter 2\tis\nopen \\o/", 1000);
    schedule.Schedule(1112333, "Chapter 3", 5000);
    schedule.Schedule(1112334, "gone", 2000);
    // The fraction is rounded up: 3000.2 is read back as 3001, so the entry is not due before the
    // time asked for.
    schedule.Schedule(1112333, "Chapter 3 again", 3000.2);  // the same id: a new time
    EXPECT_TRUE(schedule.Cancel(1112334));
    EXPECT_FALSE(schedule.Cancel(1112334));
  }
  {
    NotificationSchedule restarted(file);
    EXPECT_EQ(restarted.Entries(), (std::vector<ScheduledNotification>{
                                       {1112332, "Chapter 2\tis\nopen \\o/", 1000},
                                       {1112333, "Chapter 3 again", 3001},
                                   }));
    EXPECT_EQ(restarted.NextDue(), 1000);
    EXPECT_TRUE(restarted.TakeDue(999).empty());
    const auto due = restarted.TakeDue(2000);
    ASSERT_EQ(due.size(), 1u);
    EXPECT_EQ(due[0].id, 1112332);
    EXPECT_TRUE(restarted.TakeDue(2000).empty()) << "shown once";
  }
  NotificationSchedule third(file);
  ASSERT_EQ(third.Entries().size(), 1u) << "what was shown is gone from the file too";
  EXPECT_EQ(third.Entries()[0].id, 1112333);
  EXPECT_FALSE(fs::exists(fs::path(file).concat(".new")));
}

TEST(NotificationSchedule, BrokenLinesAndAFolderThatCannotBeWritten) {
  testing_support::TempFolder folder;
  // A line holds id, time and text, parted by tabs. The header gives no warning, so four bad lines
  // make four warnings.
  const fs::path file = folder.Write(NotificationSchedule::kFileName,
                                     "# header\n"
                                     "7\t100\tkept\n"
                                     "x\t100\tnot an id\n"
                                     "8\tsoon\tnot a time\n"
                                     "9\t100\n"
                                     "10\t100\tbad escape \\q\n");
  LogCapture log;
  NotificationSchedule schedule(file);
  EXPECT_EQ(schedule.Entries(), (std::vector<ScheduledNotification>{{7, "kept", 100}}));
  EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 4u);

  // The data folder is a file: the schedule still works while the game runs, and says once
  // that it is not kept.
  log.Clear();
  folder.Write("blocked", "x");
  NotificationSchedule blocked(folder / "blocked" / NotificationSchedule::kFileName);
  blocked.Schedule(1, "a", 10);
  blocked.Schedule(2, "b", 20);
  // 10 is due by 15 and 20 is not, so one entry is taken and one stays.
  EXPECT_EQ(blocked.TakeDue(15).size(), 1u);
  EXPECT_EQ(blocked.Entries().size(), 1u);
  EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
}

}  // namespace
}  // namespace engine
