// Loaded into the game binary by the kill trials (LD_PRELOAD), never linked into the game: it
// watches the settings store's saves through SQLite's own entry points and tells the trials,
// on the descriptor AMOURETTE_SPY_FD, what each save commits and when its commit returned. Given
// AMOURETTE_SPY_KILL_SAVE=n and AMOURETTE_SPY_KILL_STEP=k it kills the game at step k of its
// n-th save: 0 is right after the save began, then each write or sync it makes; past its last
// write the kill comes after the commit returned and before the trials heard of it.
#include <dlfcn.h>
#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

int reportFd = -1;
long killSave = -1;
long killStep = -1;
long saves = 0;
long steps = -1;  // steps of the save under way; -1 between saves
bool ready = false;

void SetUp() {
  if (ready) return;
  ready = true;
  if (const char* fd = std::getenv("AMOURETTE_SPY_FD")) reportFd = std::atoi(fd);
  if (const char* n = std::getenv("AMOURETTE_SPY_KILL_SAVE")) killSave = std::atol(n);
  if (const char* k = std::getenv("AMOURETTE_SPY_KILL_STEP")) killStep = std::atol(k);
}

void Report(const std::string& text) {
  if (reportFd < 0) return;
  const char* at = text.data();
  size_t left = text.size();
  while (left > 0) {
    ssize_t n = ::write(reportFd, at, left);
    if (n <= 0) return;
    at += n;
    left -= static_cast<size_t>(n);
  }
}

// A step of the save under way: the trials' chosen one kills the game.
void Step() {
  if (steps < 0) return;
  if (saves == killSave && steps == killStep) ::kill(::getpid(), SIGKILL);
  ++steps;
}

// What the save under way commits, as its own connection sees it: "key\ttype\tvalue" lines.
std::string Contents(sqlite3* db) {
  std::string out;
  sqlite3_stmt* rows = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT key, typeof(value), value FROM settings ORDER BY key", -1,
                         &rows, nullptr) != SQLITE_OK)
    return "?";
  while (sqlite3_step(rows) == SQLITE_ROW) {
    for (int column = 0; column < 3; ++column) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(rows, column));
      std::string value(text != nullptr ? text : "", sqlite3_column_bytes(rows, column));
      for (char& c : value)
        if (c == '\n' || c == '\t') c = ' ';
      out += value;
      out += column == 2 ? '\n' : '\t';
    }
  }
  sqlite3_finalize(rows);
  return out;
}

using ExecFunction = int (*)(sqlite3*, const char*, int (*)(void*, int, char**, char**), void*,
                             char**);
using WriteFunction = ssize_t (*)(int, const void*, size_t, off_t);
using SyncFunction = int (*)(int);

}  // namespace

extern "C" int sqlite3_exec(sqlite3* db, const char* sql,
                            int (*callback)(void*, int, char**, char**), void* argument,
                            char** error) {
  static auto real = reinterpret_cast<ExecFunction>(dlsym(RTLD_NEXT, "sqlite3_exec"));
  SetUp();
  const bool begin = std::strcmp(sql, "BEGIN IMMEDIATE") == 0;
  const bool commit = std::strcmp(sql, "COMMIT") == 0;
  if (commit && steps >= 0) {
    const std::string contents = Contents(db);
    Report("pending " + std::to_string(saves) + " " + std::to_string(contents.size()) + "\n" +
           contents);
  }
  const int code = real(db, sql, callback, argument, error);
  if (begin && code == SQLITE_OK) {
    ++saves;
    steps = 0;
    Step();
  } else if (commit) {
    if (code == SQLITE_OK) {
      // The commit returned: a kill chosen past the save's last write comes now.
      if (saves == killSave && killStep >= steps) ::kill(::getpid(), SIGKILL);
      Report("confirmed " + std::to_string(saves) + "\n");
    }
    steps = -1;
  } else if (std::strcmp(sql, "ROLLBACK") == 0) {
    steps = -1;
  }
  return code;
}

extern "C" ssize_t pwrite64(int fd, const void* data, size_t size, off_t offset) {
  static auto real = reinterpret_cast<WriteFunction>(dlsym(RTLD_NEXT, "pwrite64"));
  Step();
  return real(fd, data, size, offset);
}

extern "C" ssize_t pwrite(int fd, const void* data, size_t size, off_t offset) {
  static auto real = reinterpret_cast<WriteFunction>(dlsym(RTLD_NEXT, "pwrite"));
  Step();
  return real(fd, data, size, offset);
}

extern "C" int fdatasync(int fd) {
  static auto real = reinterpret_cast<SyncFunction>(dlsym(RTLD_NEXT, "fdatasync"));
  Step();
  return real(fd);
}

extern "C" int fsync(int fd) {
  static auto real = reinterpret_cast<SyncFunction>(dlsym(RTLD_NEXT, "fsync"));
  Step();
  return real(fd);
}
