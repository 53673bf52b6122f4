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
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  // Mostly short lives, killed while opening or in the middle of a save; every fourth one long
  // enough to save many times even on a slow machine.
  std::uniform_int_distribution<int> shortLife(0, 12000);
  std::uniform_int_distribution<int> longLife(15000, 40000);

  constexpr int kills = 120;
  int onDisk = 0;
  int advanced = 0;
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
    usleep(static_cast<useconds_t>(round % 4 == 3 ? longLife(random) : shortLife(random)));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the writer stopped by itself, status " << status;

    int reported = onDisk;
    int generation = 0;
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
  EXPECT_GE(advanced, kills / 8) << "the writer rarely got to save before it was killed";
}

}  // namespace
}  // namespace engine
