#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// The persistent key-value store: string keys with int or string values in one SQLite file.
// Writes and deletions live in memory until Save() commits them all in one transaction, so a
// crash leaves the state of the last completed save. A value read with the other type reads as
// the default (as a phone's preferences do).
class SettingsStore {
 public:
  using Value = std::variant<int, std::string>;

  // Opens (or creates) the store file. A file that cannot be opened or read is renamed aside
  // (to "<name>.broken-<n>") with an error log line, and a fresh store begins. A file that
  // another program holds locked (after a wait) or that cannot be written is never set aside:
  // one error line says that progress will not be saved; a read-only store is still read, a
  // locked one that cannot even be read leaves this store in memory.
  static std::unique_ptr<SettingsStore> Open(const std::filesystem::path& file);
  // A store with no file: Save() only clears the unsaved marks. For tests and tools.
  static std::unique_ptr<SettingsStore> InMemory();

  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  int GetInt(const std::string& key, int defaultValue = 0) const;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  bool HasKey(const std::string& key) const;
  void SetInt(const std::string& key, int value);
  void SetString(const std::string& key, const std::string& value);
  void DeleteKey(const std::string& key);
  void DeleteAll();
  // Commits every unsaved write and deletion in one transaction. False (with an error log
  // line) when the file could not be written; the unsaved changes are kept for the next try.
  // A lock held by another program is said once until a save goes through again; a store that
  // is read-only or could not be opened says nothing more than it did when opened.
  bool Save();

  bool HasUnsavedChanges() const;
  // How many saves have reached the file: a host that keeps a copy of it elsewhere (the
  // browser's storage) copies it again when this moves.
  unsigned long SaveCount() const { return saveCount; }
  std::vector<std::string> Keys() const;  // sorted
  std::optional<Value> Get(const std::string& key) const;
  const std::filesystem::path& File() const { return file; }

 private:
  SettingsStore() = default;
  struct Database;

  std::filesystem::path file;
  std::unique_ptr<Database> db;
  std::map<std::string, Value> values;
  std::set<std::string> dirty;    // keys written since the last save
  std::set<std::string> deleted;  // keys deleted since the last save
  bool clearAll = false;          // DeleteAll since the last save
  unsigned long saveCount = 0;
  bool readOnly = false;        // read, but the file or its folder cannot be written
  bool waitingForLock = false;  // the last save found the file locked by another program
};

}  // namespace engine
