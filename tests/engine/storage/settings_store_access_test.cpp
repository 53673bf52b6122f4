// A store that another program holds locked, or that cannot be written, is still the player's
// progress: it is read when it can be and never set aside.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/storage/SettingsStore.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing_support::TempFolder;

// A store with progress in it, as an earlier run left it.
void SaveProgress(const fs::path& file) {
  auto store = SettingsStore::Open(file);
  store->SetInt("currentChapter", 4);
  store->SetString("myname", "Mila");
  ASSERT_TRUE(store->Save());
}

void ExpectProgress(const SettingsStore& store) {
  EXPECT_EQ(store.GetInt("currentChapter"), 4);
  EXPECT_EQ(store.GetString("myname"), "Mila");
}

// Another program's connection that holds a lock for as long as it lives.
class LockHolder {
 public:
  LockHolder(const fs::path& file, const std::vector<std::string>& statements) {
    EXPECT_EQ(sqlite3_open(file.c_str(), &handle), SQLITE_OK);
    for (const std::string& sql : statements) {
      char* message = nullptr;
      EXPECT_EQ(sqlite3_exec(handle, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK)
          << sql << ": " << (message != nullptr ? message : "");
      sqlite3_free(message);
    }
  }
  ~LockHolder() { sqlite3_close_v2(handle); }

 private:
  sqlite3* handle = nullptr;
};

struct Lock {
  const char* name;
  std::vector<std::string> statements;
  bool readable;  // whether the store can still be read while it is held
  friend void PrintTo(const Lock& lock, std::ostream* out) { *out << lock.name; }
};

class SettingsStoreLocked : public testing::TestWithParam<Lock> {};

TEST_P(SettingsStoreLocked, IsNotSetAsideAndLosesNothing) {
  TempFolder folder;
  const fs::path file = folder / "settings.db";
  SaveProgress(file);
  {
    auto holder = std::make_unique<LockHolder>(file, GetParam().statements);
    LogCapture log;
    auto store = SettingsStore::Open(file);
    if (GetParam().readable) {
      ExpectProgress(*store);
      EXPECT_TRUE(log.Errors().empty()) << log.Errors()[0];
    } else {
      EXPECT_TRUE(store->Keys().empty());
      ASSERT_EQ(log.Errors().size(), 1u);
      EXPECT_EQ(log.Errors()[0], "Settings store " + file.string() +
                                     " is locked by another program; playing on without it, "
                                     "progress will not be saved");
    }
    // Saves fail while the lock is held, said once, and keep what they could not write.
    log.Clear();
    store->SetInt("currentChapter", 5);
    EXPECT_FALSE(store->Save());
    store->SetInt("currentScene", 2);
    EXPECT_FALSE(store->Save());
    EXPECT_EQ(log.Errors().size(), GetParam().readable ? 1u : 0u);
    EXPECT_TRUE(store->HasUnsavedChanges());
    EXPECT_FALSE(fs::exists(folder / "settings.db.broken-1"));

    holder.reset();
    if (GetParam().readable) {
      // The store was read, so once the lock is gone the next save goes through.
      log.Clear();
      EXPECT_TRUE(store->Save());
      EXPECT_EQ(SettingsStore::Open(file)->GetInt("currentChapter"), 5);
      return;
    }
    // Never read, so it must never be written: that would put defaults over the progress.
    EXPECT_FALSE(store->Save());
  }
  ExpectProgress(*SettingsStore::Open(file));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SettingsStoreLocked,
    testing::Values(Lock{"ExclusiveTransaction",
                         {"PRAGMA journal_mode=DELETE", "BEGIN EXCLUSIVE",
                          "INSERT OR REPLACE INTO settings VALUES ('other', 1)"},
                         false},
                    Lock{"ExclusiveLockingMode",
                         {"PRAGMA locking_mode=EXCLUSIVE", "BEGIN EXCLUSIVE",
                          "INSERT OR REPLACE INTO settings VALUES ('other', 1)", "ROLLBACK"},
                         false},
                    Lock{"WriteTransaction", {"BEGIN IMMEDIATE"}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Runs a check as a player's account would, without the rights of root (who may write anything):
// in a child process that gives them up first. The check returns what went wrong, or nothing.
std::string AsPlayer(const std::function<std::string()>& check) {
  int report[2];
  if (pipe(report) != 0) return "no pipe";
  pid_t child = fork();
  if (child == 0) {
    close(report[0]);
    std::string problem;
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) {
      problem = "cannot give up root";
    } else {
      problem = check();
    }
    if (!problem.empty() && write(report[1], problem.data(), problem.size()) < 0) _exit(2);
    _exit(problem.empty() ? 0 : 1);
  }
  close(report[1]);
  std::string problem;
  char buffer[512];
  ssize_t got;
  while ((got = read(report[0], buffer, sizeof buffer)) > 0) problem.append(buffer, got);
  close(report[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status)) return "the check crashed";
  if (WEXITSTATUS(status) != 0 && problem.empty()) return "the check failed";
  return problem;
}

struct ReadOnly {
  const char* name;
  mode_t fileMode;
  mode_t folderMode;
  friend void PrintTo(const ReadOnly& kind, std::ostream* out) { *out << kind.name; }
};

class SettingsStoreReadOnly : public testing::TestWithParam<ReadOnly> {};

TEST_P(SettingsStoreReadOnly, IsReadAndSaysOnceThatProgressWillNotBeSaved) {
  TempFolder folder;
  const fs::path file = folder / "settings.db";
  SaveProgress(file);
  // The player's account (nobody, when the tests run as root) owns the folder and the file.
  if (geteuid() == 0) {
    for (const fs::path& p : {folder.Path(), file}) ASSERT_EQ(chown(p.c_str(), 65534, 65534), 0);
  }
  ASSERT_EQ(chmod(file.c_str(), GetParam().fileMode), 0);
  ASSERT_EQ(chmod(folder.Path().c_str(), GetParam().folderMode), 0);

  std::string problem = AsPlayer([&]() -> std::string {
    std::ostringstream out;
    LogCapture log;
    auto store = SettingsStore::Open(file);
    if (store->GetInt("currentChapter") != 4 || store->GetString("myname") != "Mila")
      out << "the stored progress was not read; ";
    const std::vector<std::string> said = {
        "Settings store " + file.string() +
        " cannot be written (the file or its folder is read-only); progress will not be saved"};
    if (log.Errors() != said) {
      out << "errors:";
      for (const std::string& e : log.Errors()) out << " [" << e << "]";
      out << "; ";
    }
    store->SetInt("currentChapter", 5);
    if (store->Save()) out << "a save said it wrote; ";
    if (store->Save() || log.Errors().size() != 1) out << "a failed save said more; ";
    if (!store->HasUnsavedChanges()) out << "the unsaved change is gone; ";
    if (store->GetInt("currentChapter") != 5) out << "the game does not see its own write; ";
    return out.str();
  });
  chmod(folder.Path().c_str(), 0700);
  chmod(file.c_str(), 0600);
  EXPECT_EQ(problem, "");
  EXPECT_FALSE(fs::exists(folder / "settings.db.broken-1"));
  ExpectProgress(*SettingsStore::Open(file));
}

INSTANTIATE_TEST_SUITE_P(Kinds, SettingsStoreReadOnly,
                         testing::Values(ReadOnly{"File", 0444, 0755},
                                         ReadOnly{"Folder", 0644, 0555},
                                         ReadOnly{"Both", 0444, 0555}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
