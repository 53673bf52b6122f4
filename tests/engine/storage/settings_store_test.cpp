/*
 * Exercises the key and value store against real database files in a temporary folder, with one
 * test that stays in memory. A typical test opens a store in an inner scope, changes and saves it,
 * lets it close at the end of the scope, then opens the same path again to see what reached the
 * disk. Opening a second store while the first still lives shows the saved state next to the
 * unsaved one. The later tests damage or lock the file behind the store's back and count the error
 * lines that a LogCapture gathers.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>

#include "engine/base/Log.h"
#include "engine/storage/SettingsStore.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing_support::TempFolder;

// Binary mode and unformatted reading keep whitespace and zero bytes, so two files can be compared
// byte for byte. A file that cannot be opened reads as an empty string.
std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(SettingsStore, ReadsByTypeAndDefaults) {
  auto store = SettingsStore::InMemory();
  store->SetInt("SoundOn", 1);
  store->SetString("myname", "Mila");
  store->SetString("digits", "42");

  EXPECT_EQ(store->GetInt("SoundOn"), 1);
  EXPECT_EQ(store->GetString("myname"), "Mila");
  // A value read with the other type reads as the default.
  EXPECT_EQ(store->GetString("SoundOn", "none"), "none");
  EXPECT_EQ(store->GetInt("myname", -7), -7);
  EXPECT_EQ(store->GetInt("digits", -1), -1);
  EXPECT_EQ(store->GetInt("missing", 5), 5);
  EXPECT_EQ(store->GetString("missing"), "");
  EXPECT_TRUE(store->HasKey("myname"));
  EXPECT_FALSE(store->HasKey("missing"));
  // The keys come back in byte order, not in the order written: the capital S sorts before the
  // small letters.
  EXPECT_EQ(store->Keys(), (std::vector<std::string>{"SoundOn", "digits", "myname"}));

  store->SetString("SoundOn", "yes");  // a write may change the type
  EXPECT_EQ(store->Get("SoundOn"), std::optional<SettingsStore::Value>(std::string("yes")));
  EXPECT_TRUE(store->HasUnsavedChanges());
  EXPECT_TRUE(store->Save());
  EXPECT_FALSE(store->HasUnsavedChanges());
}

TEST(SettingsStore, OnlySavedChangesReachTheFile) {
  TempFolder folder;
  fs::path file = folder / "settings.db";
  {
    auto store = SettingsStore::Open(file);
    store->SetInt("currentChapter", 3);
    store->SetString("myname", "Mila");
    // The lowest int is written as a subtraction because 2147483648 does not fit in an int, so
    // negating that literal would give a wider type.
    store->SetInt("big", -2147483647 - 1);
    store->SetString("empty", "");
    ASSERT_TRUE(store->Save());
    store->SetInt("currentChapter", 4);  // unsaved: lost when the store goes
    store->SetInt("unsaved", 1);
    store->DeleteKey("myname");

    // Opened while the first store still holds three unsaved changes, so a leak of any of them
    // into the file would show here.
    auto other = SettingsStore::Open(file);  // what is on disk right now
    EXPECT_EQ(other->GetInt("currentChapter"), 3);
    EXPECT_FALSE(other->HasKey("unsaved"));
    EXPECT_EQ(other->GetString("myname"), "Mila");
  }
  auto reopened = SettingsStore::Open(file);
  EXPECT_EQ(reopened->Keys(),
            (std::vector<std::string>{"big", "currentChapter", "empty", "myname"}));
  EXPECT_EQ(reopened->GetInt("currentChapter"), 3);
  EXPECT_EQ(reopened->GetInt("big"), -2147483647 - 1);
  // An empty text is a stored value, not a missing key. GetString would return "" for both, so the
  // test asks Get, which tells them apart.
  EXPECT_EQ(reopened->Get("empty"), std::optional<SettingsStore::Value>(std::string()));
  EXPECT_FALSE(reopened->HasUnsavedChanges());

  // Types survive the file: an int is not read back as text, nor text that looks like a number.
  reopened->SetString("currentChapter", "7");
  reopened->SetInt("myname", 9);
  ASSERT_TRUE(reopened->Save());
  auto typed = SettingsStore::Open(file);
  // Comparing whole Values checks the type as well as the content: the text "7" is not equal to
  // the number 7.
  EXPECT_EQ(typed->Get("currentChapter"), std::optional<SettingsStore::Value>(std::string("7")));
  EXPECT_EQ(typed->Get("myname"), std::optional<SettingsStore::Value>(9));
}

TEST(SettingsStore, DeletionsAreSavedLikeWrites) {
  TempFolder folder;
  fs::path file = folder / "settings.db";
  {
    auto store = SettingsStore::Open(file);
    for (const char* key : {"a", "b", "c"}) store->SetInt(key, 1);
    ASSERT_TRUE(store->Save());
    store->DeleteKey("b");
    // Deleting a key that does not exist must be harmless and must not disturb the pending
    // deletion of b.
    store->DeleteKey("never-there");
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_TRUE(store->HasUnsavedChanges());
    ASSERT_TRUE(store->Save());
  }
  EXPECT_EQ(SettingsStore::Open(file)->Keys(), (std::vector<std::string>{"a", "c"}));
  {
    auto store = SettingsStore::Open(file);
    store->DeleteAll();
    EXPECT_TRUE(store->Keys().empty());
    EXPECT_EQ(SettingsStore::Open(file)->Keys().size(), 2u) << "DeleteAll waits for Save";
    store->SetInt("after", 2);  // a write after DeleteAll is part of the same save
    ASSERT_TRUE(store->Save());
  }
  EXPECT_EQ(SettingsStore::Open(file)->Keys(), (std::vector<std::string>{"after"}));
  {
    auto store = SettingsStore::Open(file);
    store->SetInt("back", 1);
    store->DeleteKey("back");  // written then deleted before a save: never reaches the file
    store->DeleteKey("after");
    store->SetInt("after", 3);  // deleted then written again: the write wins
    ASSERT_TRUE(store->Save());
  }
  auto last = SettingsStore::Open(file);
  EXPECT_EQ(last->Keys(), (std::vector<std::string>{"after"}));
  EXPECT_EQ(last->GetInt("after"), 3);
}

TEST(SettingsStore, KeysAndTextsAreStoredVerbatim) {
  TempFolder folder;
  fs::path file = folder / "settings.db";
  // As a key this would end the SQL statement early if it were pasted into the query text. It also
  // carries a line break and bytes outside ASCII.
  const std::string awkward =
      "it's \"quoted\"; DROP TABLE settings; --\n\xD8\xB9\xD8\xB1\xD8\xA8\xD9\x8A";
  {
    auto store = SettingsStore::Open(file);
    store->SetString(awkward, awkward);
    // The length 3 is given because a string built from the bare literal would stop at the zero
    // byte and hold just "a".
    store->SetString("nul", std::string("a\0b", 3));
    ASSERT_TRUE(store->Save());
  }
  auto store = SettingsStore::Open(file);
  EXPECT_EQ(store->GetString(awkward), awkward);
  EXPECT_EQ(store->GetString("nul"), std::string("a\0b", 3));
}

// A store file that cannot be read is set aside and a fresh store begins.
struct BrokenFile {
  const char* name;
  // Runs once no store has the file open, and may rewrite it in place or replace it.
  void (*damage)(const fs::path& file);
};

// The test writes 300 texts of 200 characters, at least 60000 bytes, so half the file still begins
// with a whole header but lacks many of its pages.
void Truncate(const fs::path& file) { fs::resize_file(file, fs::file_size(file) / 2); }
void Garbage(const fs::path& file) {
  // Creates the file when there is none, which the set-aside test below relies on. The temporary
  // stream closes at the end of the statement, so the bytes are written before a store opens the
  // file.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << std::string(5000, 'x') << "garbage";
}
// SQLite's database header takes 100 bytes, so 60 bytes cut it off in the middle.
void ShortHeader(const fs::path& file) { fs::resize_file(file, 60); }
void ForeignDatabase(const fs::path& file) {
  // Without the removal SQLite would open the existing store and add the table beside the
  // settings.
  fs::remove(file);
  sqlite3* handle = nullptr;
  sqlite3_open(file.c_str(), &handle);
  sqlite3_exec(handle, "CREATE TABLE scores (who TEXT, points INTEGER)", nullptr, nullptr, nullptr);
  sqlite3_close(handle);
}
// A healthy database that does have a table called settings, but with other columns, so the
// table's name alone is not enough for the store to accept it.
void WrongColumns(const fs::path& file) {
  fs::remove(file);
  sqlite3* handle = nullptr;
  sqlite3_open(file.c_str(), &handle);
  sqlite3_exec(handle, "CREATE TABLE settings (name TEXT, number INTEGER)", nullptr, nullptr,
               nullptr);
  sqlite3_close(handle);
}

class SettingsStoreBrokenFile : public testing::TestWithParam<BrokenFile> {};

TEST_P(SettingsStoreBrokenFile, IsSetAsideAndAFreshStoreBegins) {
  TempFolder folder;
  fs::path file = folder / "settings.db";
  {
    auto store = SettingsStore::Open(file);
    for (int i = 0; i < 300; ++i)
      store->SetString("key" + std::to_string(i), std::string(200, 'v'));
    ASSERT_TRUE(store->Save());
  }
  // A log left beside the file could hold part of the data outside the bytes that are about to be
  // damaged, and the comparison with the set-aside file would mean little.
  ASSERT_FALSE(fs::exists(folder / "settings.db-wal")) << "closing checkpoints the log";
  GetParam().damage(file);
  // Read before the store opens the file again, because opening moves it aside and puts a fresh
  // one in its place.
  std::string damaged = ReadFile(file);
  fs::path aside = folder / "settings.db.broken-1";

  LogCapture log;
  auto store = SettingsStore::Open(file);
  // One fault gives exactly one error line, and that line names both the original path and the
  // place the file went to.
  ASSERT_EQ(log.Errors().size(), 1u);
  const std::string line = log.Errors()[0];
  EXPECT_NE(line.find(file.string()), std::string::npos) << line;
  EXPECT_NE(line.find(aside.string()), std::string::npos) << line;
  EXPECT_TRUE(store->Keys().empty());
  // Compared inside EXPECT_TRUE, so a failure does not print the contents of two binary files.
  EXPECT_TRUE(ReadFile(aside) == damaged) << "the broken file is kept as it was";

  store->SetInt("fresh", 1);
  ASSERT_TRUE(store->Save());
  // Closes the fresh store before its file is opened again. Clearing the log then drops the first
  // error, so the last check covers the second opening alone.
  store.reset();
  log.Clear();
  EXPECT_EQ(SettingsStore::Open(file)->GetInt("fresh"), 1);
  EXPECT_TRUE(log.Errors().empty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, SettingsStoreBrokenFile,
                         testing::Values(BrokenFile{"Truncated", Truncate},
                                         BrokenFile{"Garbage", Garbage},
                                         BrokenFile{"ShortHeader", ShortHeader},
                                         BrokenFile{"ForeignDatabase", ForeignDatabase},
                                         BrokenFile{"WrongColumns", WrongColumns}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsStore, SetAsideNeverReplacesAnEarlierOne) {
  TempFolder folder;
  fs::path file = folder / "settings.db";
  LogCapture log;
  Garbage(file);
  SettingsStore::Open(file);
  // Overwrites the fresh database the first opening left, so the second opening has a broken file
  // again while broken-1 is already taken.
  Garbage(file);
  SettingsStore::Open(file);
  EXPECT_TRUE(fs::exists(folder / "settings.db.broken-1"));
  EXPECT_TRUE(fs::exists(folder / "settings.db.broken-2"));
  EXPECT_EQ(log.Errors().size(), 2u);
}

TEST(SettingsStore, MissingFolderGivesAStoreThatCannotSave) {
  TempFolder folder;
  LogCapture log;
  auto store = SettingsStore::Open(folder / "no-such-folder" / "settings.db");
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_NE(log.Errors()[0].find("cannot be created"), std::string::npos) << log.Errors()[0];
  store->SetInt("a", 1);
  EXPECT_EQ(store->GetInt("a"), 1) << "it still works in memory";
  EXPECT_FALSE(store->Save());
  EXPECT_TRUE(store->HasUnsavedChanges());
}

TEST(SettingsStore, FailedSaveKeepsChangesForTheNextTry) {
  TempFolder folder;
  fs::path file = folder / "settings.db";
  auto store = SettingsStore::Open(file);
  store->SetInt("a", 1);
  ASSERT_TRUE(store->Save());
  // Only saves that reach the file count (the browser copies the file when the count moves).
  EXPECT_EQ(store->SaveCount(), 1u);
  // With nothing pending Save succeeds but leaves the count at 1, so the result alone does not
  // tell whether the file was written.
  EXPECT_TRUE(store->Save()) << "nothing to save";
  EXPECT_EQ(store->SaveCount(), 1u);

  // Another connection holds the write lock, so this save cannot commit.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  store->SetInt("a", 2);
  {
    // The capture lives just for the failing save, so the count of one error belongs to it alone.
    LogCapture log;
    EXPECT_FALSE(store->Save());
    EXPECT_EQ(log.Errors().size(), 1u);
  }
  EXPECT_EQ(store->SaveCount(), 1u);
  EXPECT_TRUE(store->HasUnsavedChanges());
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  // The value 2 is not set again: it has stayed pending since the failed save, and the released
  // lock lets it through.
  EXPECT_TRUE(store->Save());
  EXPECT_EQ(store->SaveCount(), 2u);
  EXPECT_EQ(SettingsStore::Open(file)->GetInt("a"), 2);
}

}  // namespace
}  // namespace engine
