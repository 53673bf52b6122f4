#include "engine/storage/SettingsStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cctype>
#include <climits>
#include <system_error>

#include "engine/base/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// SQLite reports a failure on a connection; the message names what went wrong.
std::string ErrorText(sqlite3* handle, int code) {
  if (handle != nullptr) return sqlite3_errmsg(handle);
  return sqlite3_errstr(code);
}

// Owns one prepared statement for the length of a scope.
class Statement {
 public:
  Statement(sqlite3* handle, const char* sql) {
    code = sqlite3_prepare_v2(handle, sql, -1, &statement, nullptr);
  }
  ~Statement() { sqlite3_finalize(statement); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool Ok() const { return code == SQLITE_OK; }
  int Code() const { return code; }
  sqlite3_stmt* Get() const { return statement; }

 private:
  sqlite3_stmt* statement = nullptr;
  int code = SQLITE_OK;
};

// A file beside the store that SQLite keeps while it works ("-wal", "-shm", "-journal").
fs::path Companion(const fs::path& file, const char* suffix) {
  return fs::path(file.string() + suffix);
}

constexpr const char* companionSuffixes[] = {"-wal", "-shm", "-journal"};

// How long a statement waits for another program's lock before it gives up.
constexpr int kLockWaitMilliseconds = 1000;

// Another connection (another program, a backup tool) holds the file locked: the file is fine.
bool IsLocked(int code) { return (code & 0xFF) == SQLITE_BUSY || (code & 0xFF) == SQLITE_LOCKED; }

// Why a store could not be opened. Only a file shown to be damaged or not ours is broken; a
// lock, a full disk or a failing write says nothing about the file.
enum class Failure { None, Locked, Broken, Unavailable };

Failure FailureOf(int code) {
  if (IsLocked(code)) return Failure::Locked;
  if ((code & 0xFF) == SQLITE_CORRUPT || (code & 0xFF) == SQLITE_NOTADB) return Failure::Broken;
  return Failure::Unavailable;
}

// A file path as the path of a "file:" address: everything but letters, digits, "/" and
// "-._~" written as %XX.
std::string UriPath(const fs::path& file) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : fs::absolute(file).string()) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 0xF];
    }
  }
  return out;
}

// Whether the store file (or, when it does not exist yet, its folder) can be written.
bool CanWrite(const fs::path& file) {
  fs::path folder = file.parent_path();
  if (folder.empty()) folder = ".";
  std::error_code ec;
  if (fs::exists(fs::symlink_status(file, ec)) && access(file.c_str(), W_OK) != 0) return false;
  return access(folder.c_str(), W_OK) == 0;
}

}  // namespace

struct SettingsStore::Database {
  sqlite3* handle = nullptr;
  bool notOurs = false;  // the last open found a file that is not a store of ours

  ~Database() { Close(); }
  void Close() {
    if (handle != nullptr) {
      sqlite3_close_v2(handle);
      handle = nullptr;
    }
  }

  // Runs SQL that returns no rows; false with *error set on failure.
  bool Execute(const char* sql, std::string* error) {
    char* message = nullptr;
    int code = sqlite3_exec(handle, sql, nullptr, nullptr, &message);
    if (code != SQLITE_OK) {
      if (error != nullptr) *error = message != nullptr ? message : sqlite3_errstr(code);
      sqlite3_free(message);
      return false;
    }
    return true;
  }

  // Opens the file, checks that it is a sound store of ours and reads every value into *values.
  // False with *error and *failure set when the file cannot be opened or read. *readOnly tells
  // whether it can be written.
  bool OpenAndLoad(const fs::path& file, bool writable, std::map<std::string, Value>* values,
                   std::string* error, Failure* failure, bool* readOnly) {
    if (writable) {
      return OpenAndLoad(file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, values, error,
                         failure, readOnly);
    }
    if (OpenAndLoad(file.string(), SQLITE_OPEN_READONLY, values, error, failure, readOnly))
      return true;
    if (*failure != Failure::Unavailable) return false;
    // In a folder it may not write, SQLite cannot make the shared index that a WAL store is
    // read through; the file can still be read as it lies on the disk.
    std::string immutableError;
    Failure immutableFailure = Failure::None;
    return OpenAndLoad("file:" + UriPath(file) + "?immutable=1",
                       SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, values, &immutableError,
                       &immutableFailure, readOnly);
  }

  bool OpenAndLoad(const std::string& name, int flags, std::map<std::string, Value>* values,
                   std::string* error, Failure* failure, bool* readOnly) {
    notOurs = false;
    int code = sqlite3_open_v2(name.c_str(), &handle, flags, nullptr);
    if (code != SQLITE_OK) {
      *error = ErrorText(handle, code);
      *failure = FailureOf(code);
      Close();
      return false;
    }
    sqlite3_extended_result_codes(handle, 1);
    sqlite3_busy_timeout(handle, kLockWaitMilliseconds);
    // SQLite opens a file it may not write for reading only, without a word.
    *readOnly = sqlite3_db_readonly(handle, "main") == 1;
    // Only read until the file is known to be ours, so that a file set aside stays as it was.
    // WAL keeps every committed save whole across a killed process or a power cut. EXTRA syncs
    // the log at every commit, so a save that returned survives a power cut too, and syncs the
    // folder when the one-time switch to WAL deletes its journal: without that, a power cut
    // soon after the first start could undo the switch and with it every save since. It comes
    // first so that it covers the switch (see DESIGN.md).
    bool needsTable = false;
    bool ok = CheckIntegrity(error) && CheckSchema(&needsTable, error);
    if (ok && !*readOnly) {
      ok = Execute("PRAGMA synchronous=EXTRA", error) &&
           Execute("PRAGMA journal_mode=WAL", error) && (!needsTable || CreateTable(error));
    }
    // A store that cannot be written and has no table yet is an empty one.
    if (ok && !(needsTable && *readOnly)) ok = Load(values, error);
    if (!ok) {
      *failure = notOurs ? Failure::Broken : FailureOf(sqlite3_extended_errcode(handle));
      values->clear();
      Close();
      return false;
    }
    return true;
  }

  bool CheckIntegrity(std::string* error) {
    Statement check(handle, "PRAGMA quick_check");
    if (!check.Ok()) {
      *error = ErrorText(handle, check.Code());
      return false;
    }
    int code = sqlite3_step(check.Get());
    if (code != SQLITE_ROW) {
      *error = ErrorText(handle, code);
      return false;
    }
    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check.Get(), 0));
    std::string result = text != nullptr ? text : "";
    if (result != "ok") {
      notOurs = true;
      *error = "integrity check: " + result;
      return false;
    }
    return true;
  }

  // A new file needs the table; an existing one must have it with a key and a value column.
  bool CheckSchema(bool* needsTable, std::string* error) {
    Statement tables(handle, "SELECT name FROM sqlite_schema WHERE type = 'table'");
    if (!tables.Ok()) {
      *error = ErrorText(handle, tables.Code());
      return false;
    }
    bool anyTable = false;
    bool hasSettings = false;
    int code;
    while ((code = sqlite3_step(tables.Get())) == SQLITE_ROW) {
      anyTable = true;
      auto* name = reinterpret_cast<const char*>(sqlite3_column_text(tables.Get(), 0));
      if (name != nullptr && std::string_view(name) == "settings") hasSettings = true;
    }
    if (code != SQLITE_DONE) {
      *error = ErrorText(handle, code);
      return false;
    }
    if (!hasSettings) {
      if (anyTable) {
        notOurs = true;
        *error = "not a settings store (no settings table)";
        return false;
      }
      *needsTable = true;
      return true;
    }
    Statement columns(handle, "SELECT name, pk FROM pragma_table_info('settings')");
    if (!columns.Ok()) {
      *error = ErrorText(handle, columns.Code());
      return false;
    }
    bool keyIsPrimary = false;
    bool hasValue = false;
    while ((code = sqlite3_step(columns.Get())) == SQLITE_ROW) {
      auto* name = reinterpret_cast<const char*>(sqlite3_column_text(columns.Get(), 0));
      std::string_view column = name != nullptr ? name : "";
      if (column == "key" && sqlite3_column_int(columns.Get(), 1) == 1) keyIsPrimary = true;
      if (column == "value") hasValue = true;
    }
    if (code != SQLITE_DONE) {
      *error = ErrorText(handle, code);
      return false;
    }
    if (!keyIsPrimary || !hasValue) {
      notOurs = true;
      *error = "wrong settings table (needs key primary key and value)";
      return false;
    }
    return true;
  }

  // No declared type on value: SQLite keeps each value as the type it was written with.
  bool CreateTable(std::string* error) {
    return Execute(
        "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID",
        error);
  }

  bool Load(std::map<std::string, Value>* values, std::string* error) {
    Statement rows(handle, "SELECT key, value FROM settings");
    if (!rows.Ok()) {
      *error = ErrorText(handle, rows.Code());
      return false;
    }
    int code;
    while ((code = sqlite3_step(rows.Get())) == SQLITE_ROW) {
      sqlite3_stmt* row = rows.Get();
      auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
      std::string key(keyText != nullptr ? keyText : "", sqlite3_column_bytes(row, 0));
      switch (sqlite3_column_type(row, 1)) {
        case SQLITE_INTEGER: {
          sqlite3_int64 number = sqlite3_column_int64(row, 1);
          if (number < INT_MIN || number > INT_MAX) {
            Log::Warning("Settings store: value of \"" + key + "\" is out of int range, ignored");
            break;
          }
          (*values)[key] = static_cast<int>(number);
          break;
        }
        case SQLITE_TEXT: {
          auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
          (*values)[key] = std::string(text != nullptr ? text : "", sqlite3_column_bytes(row, 1));
          break;
        }
        default:
          Log::Warning("Settings store: value of \"" + key + "\" is neither int nor text, ignored");
          break;
      }
    }
    if (code != SQLITE_DONE) {
      *error = ErrorText(handle, code);
      values->clear();
      return false;
    }
    return true;
  }
};

namespace {

// The first "<file>.broken-<n>" that is free, so earlier set-aside files are never replaced.
fs::path AsideName(const fs::path& file) {
  for (int n = 1;; ++n) {
    fs::path candidate(file.string() + ".broken-" + std::to_string(n));
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(candidate, ec))) return candidate;
  }
}

// Moves the broken store and its companion files aside. A stale write-ahead log must not
// follow into the fresh store, where SQLite would replay it.
bool SetAside(const fs::path& file, fs::path* aside, std::string* error) {
  *aside = AsideName(file);
  std::error_code ec;
  if (fs::exists(fs::symlink_status(file, ec))) {
    fs::rename(file, *aside, ec);
    if (ec) {
      *error = ec.message();
      return false;
    }
  }
  for (const char* suffix : companionSuffixes) {
    fs::path companion = Companion(file, suffix);
    if (fs::exists(fs::symlink_status(companion, ec))) {
      fs::rename(companion, Companion(*aside, suffix), ec);
      if (ec) fs::remove(companion, ec);
    }
  }
  return true;
}

}  // namespace

std::unique_ptr<SettingsStore> SettingsStore::Open(const fs::path& file) {
  std::unique_ptr<SettingsStore> store(new SettingsStore());
  store->file = file;
  std::error_code ec;
  // A store that holds nothing yet has nothing to lose: a write that fails while it is being
  // made is tried once more.
  const bool heldNothing =
      !fs::exists(fs::symlink_status(file, ec)) || fs::file_size(file, ec) == 0;
  std::unique_ptr<Database> db;
  std::string error;
  Failure failure = Failure::None;
  bool readOnly = false;
  for (int attempt = 1;; ++attempt) {
    db = std::make_unique<Database>();
    if (db->OpenAndLoad(file, CanWrite(file), &store->values, &error, &failure, &readOnly)) {
      if (readOnly) {
        Log::Error("Settings store " + file.string() +
                   " cannot be written (the file or its folder is read-only); progress will not "
                   "be saved");
        store->readOnly = true;
      }
      store->db = std::move(db);
      return store;
    }
    if (failure != Failure::Unavailable || !heldNothing || attempt == 2) break;
  }
  const bool exists = fs::exists(fs::symlink_status(file, ec));
  // Being locked, or on a disk that fails now, is not being broken: the progress is there, only
  // not for us now. Writing later what this run plays from the start would put it over that
  // progress, so this run keeps its settings in memory.
  if (failure == Failure::Locked) {
    Log::Error("Settings store " + file.string() +
               " is locked by another program; playing on without it, progress will not be saved");
    return store;
  }
  if (failure == Failure::Unavailable && exists) {
    Log::Error("Settings store " + file.string() + " cannot be opened (" + error +
               "); playing on without it, progress will not be saved");
    return store;
  }
  if (!exists) {
    // Nothing to set aside: the folder is missing or not writable.
    Log::Error("Settings store " + file.string() + " cannot be created (" + error +
               "); settings will not be saved");
    return store;
  }
  fs::path aside;
  std::string moveError;
  if (!SetAside(file, &aside, &moveError)) {
    Log::Error("Settings store " + file.string() + " cannot be read (" + error +
               ") and could not be set aside as " + aside.string() + " (" + moveError +
               "); settings will not be saved");
    return store;
  }
  Log::Error("Settings store " + file.string() + " cannot be read (" + error + "); set aside as " +
             aside.string() + ", a fresh store begins");
  db = std::make_unique<Database>();
  std::string freshError;
  if (db->OpenAndLoad(file, true, &store->values, &freshError, &failure, &readOnly)) {
    store->db = std::move(db);
  } else {
    Log::Error("Settings store " + file.string() + " cannot be created (" + freshError +
               "); settings will not be saved");
  }
  return store;
}

std::unique_ptr<SettingsStore> SettingsStore::InMemory() {
  return std::unique_ptr<SettingsStore>(new SettingsStore());
}

SettingsStore::~SettingsStore() = default;

int SettingsStore::GetInt(const std::string& key, int defaultValue) const {
  auto found = values.find(key);
  if (found == values.end()) return defaultValue;
  const int* number = std::get_if<int>(&found->second);
  return number != nullptr ? *number : defaultValue;
}

std::string SettingsStore::GetString(const std::string& key,
                                     const std::string& defaultValue) const {
  auto found = values.find(key);
  if (found == values.end()) return defaultValue;
  const std::string* text = std::get_if<std::string>(&found->second);
  return text != nullptr ? *text : defaultValue;
}

bool SettingsStore::HasKey(const std::string& key) const { return values.count(key) != 0; }

void SettingsStore::SetInt(const std::string& key, int value) {
  values[key] = value;
  deleted.erase(key);
  dirty.insert(key);
}

void SettingsStore::SetString(const std::string& key, const std::string& value) {
  values[key] = value;
  deleted.erase(key);
  dirty.insert(key);
}

void SettingsStore::DeleteKey(const std::string& key) {
  values.erase(key);
  dirty.erase(key);
  if (!clearAll) deleted.insert(key);
}

void SettingsStore::DeleteAll() {
  values.clear();
  dirty.clear();
  deleted.clear();
  clearAll = true;
}

bool SettingsStore::HasUnsavedChanges() const {
  return clearAll || !dirty.empty() || !deleted.empty();
}

std::vector<std::string> SettingsStore::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(values.size());
  for (const auto& [key, value] : values) keys.push_back(key);
  return keys;
}

std::optional<SettingsStore::Value> SettingsStore::Get(const std::string& key) const {
  auto found = values.find(key);
  if (found == values.end()) return std::nullopt;
  return found->second;
}

bool SettingsStore::Save() {
  if (!HasUnsavedChanges()) return true;
  if (file.empty()) {
    dirty.clear();
    deleted.clear();
    clearAll = false;
    return true;
  }
  // A store that could not be opened, or only read, said so once when it was opened.
  if (db == nullptr || readOnly) return false;

  std::string error;
  auto fail = [&](const std::string& what) {
    const bool isLocked = IsLocked(sqlite3_extended_errcode(db->handle));
    db->Execute("ROLLBACK", nullptr);
    // A lock is said once; until it goes, saves try again without waiting for it.
    if (!isLocked || !waitingForLock)
      Log::Error("Settings store " + file.string() + " could not be saved: " + what);
    if (isLocked && !waitingForLock) {
      waitingForLock = true;
      sqlite3_busy_timeout(db->handle, 0);
    }
    return false;
  };
  if (!db->Execute("BEGIN IMMEDIATE", &error)) return fail(error);
  if (clearAll && !db->Execute("DELETE FROM settings", &error)) return fail(error);

  sqlite3* handle = db->handle;
  if (!deleted.empty()) {
    Statement remove(handle, "DELETE FROM settings WHERE key = ?1");
    if (!remove.Ok()) return fail(ErrorText(handle, remove.Code()));
    for (const std::string& key : deleted) {
      sqlite3_bind_text(remove.Get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      if (sqlite3_step(remove.Get()) != SQLITE_DONE) return fail(ErrorText(handle, SQLITE_ERROR));
      sqlite3_reset(remove.Get());
    }
  }
  if (!dirty.empty()) {
    Statement write(handle, "INSERT OR REPLACE INTO settings (key, value) VALUES (?1, ?2)");
    if (!write.Ok()) return fail(ErrorText(handle, write.Code()));
    for (const std::string& key : dirty) {
      const Value& value = values.at(key);
      sqlite3_stmt* statement = write.Get();
      sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      if (const int* number = std::get_if<int>(&value)) {
        sqlite3_bind_int(statement, 2, *number);
      } else {
        const std::string& text = std::get<std::string>(value);
        sqlite3_bind_text(statement, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
      }
      if (sqlite3_step(statement) != SQLITE_DONE) return fail(ErrorText(handle, SQLITE_ERROR));
      sqlite3_reset(statement);
    }
  }
  if (!db->Execute("COMMIT", &error)) return fail(error);
  ++saveCount;

  if (waitingForLock) {
    waitingForLock = false;
    sqlite3_busy_timeout(db->handle, kLockWaitMilliseconds);
  }
  dirty.clear();
  deleted.clear();
  clearAll = false;
  return true;
}

}  // namespace engine
