#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <string>

#include "engine/base/Log.h"
#include "engine/storage/SettingsStore.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

constexpr int keyCount = 40;

std::string Key(int i) { return "key" + std::to_string(i); }

// The child: each generation rewrites every key, flips one key in and out and saves, then
// reports the generation it saved. It runs until it is killed.
[[noreturn]] void WriteGenerations(const std::filesystem::path& file, int reportFd) {
  Log::SetStandardErrorEnabled(false);
  auto store = SettingsStore::Open(file);
  int generation = store->GetInt("generation");
  for (;;) {
    ++generation;
    store->SetInt("generation", generation);
    for (int i = 0; i < keyCount; ++i) store->SetInt(Key(i), generation);
    store->SetString("text", "generation " + std::to_string(generation));
    if (generation % 2 == 1) {
      store->SetInt("odd", generation);
    } else {
      store->DeleteKey("odd");
    }
    if (!store->Save()) _exit(3);
    if (write(reportFd, &generation, sizeof generation) != sizeof generation) _exit(4);
  }
}

// The generation of one completed save, or -1 (with a failure) when the store holds a mix.
int CheckOneCompletedSave(const SettingsStore& store) {
  int generation = store.GetInt("generation");
  if (generation == 0) {
    EXPECT_TRUE(store.Keys().empty()) << "no save yet, yet the store holds keys";
    return 0;
  }
  int torn = 0;
  for (int i = 0; i < keyCount; ++i) torn += store.GetInt(Key(i), -1) != generation;
  EXPECT_EQ(torn, 0) << "keys from another save than generation " << generation;
  EXPECT_EQ(store.GetString("text"), "generation " + std::to_string(generation));
  EXPECT_EQ(store.HasKey("odd"), generation % 2 == 1) << "generation " << generation;
  EXPECT_EQ(store.Keys().size(), static_cast<size_t>(keyCount + 2 + generation % 2));
  return torn == 0 ? generation : -1;
}

TEST(SettingsStoreCrash, KilledWriterAlwaysLeavesOneCompletedSave) {
  testing_support::TempFolder folder;
  const std::filesystem::path file = folder / "settings.db";
  // The same kill points every run.
  std::mt19937 random(20261226);
  // Each writer is killed once it has reported a number of saves (none: it may still be
  // opening the store), then a little later, which lands in the middle of a save or between
  // two. Waiting for reports rather than for a time keeps the test the same on a slow disk.
  std::uniform_int_distribution<int> savesBeforeKill(0, 3);
  std::uniform_int_distribution<int> lateness(0, 3000);  // microseconds

  constexpr int kills = 120;
  int onDisk = 0;
  int advanced = 0;
  int roundsWithSaves = 0;
  for (int round = 0; round < kills; ++round) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      WriteGenerations(file, fds[1]);
    }
    close(fds[1]);
    int reported = onDisk;
    int generation = 0;
    const int wanted = savesBeforeKill(random);
    for (int i = 0; i < wanted; ++i) {
      ASSERT_EQ(read(fds[0], &generation, sizeof generation),
                static_cast<ssize_t>(sizeof generation))
          << "the writer stopped before its save " << i + 1;
      reported = generation;
    }
    roundsWithSaves += wanted > 0;
    usleep(static_cast<useconds_t>(lateness(random)));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the writer stopped by itself, status " << status;

    while (read(fds[0], &generation, sizeof generation) == sizeof generation) reported = generation;
    close(fds[0]);

    LogCapture log;
    auto store = SettingsStore::Open(file);
    ASSERT_TRUE(log.Errors().empty()) << "round " << round << ": " << log.Errors()[0];
    int saved = CheckOneCompletedSave(*store);
    ASSERT_GE(saved, 0) << "round " << round;
    // Every reported save is on disk; at most one more completed before the report went out.
    ASSERT_GE(saved, reported) << "round " << round;
    ASSERT_LE(saved, reported + 1) << "round " << round;
    advanced += saved > onDisk;
    onDisk = saved;
  }
  EXPECT_TRUE(std::filesystem::exists(file));
  EXPECT_FALSE(std::filesystem::exists(folder / "settings.db.broken-1"));
  EXPECT_GE(advanced, roundsWithSaves) << "a reported save was not on disk";
}

}  // namespace
}  // namespace engine
