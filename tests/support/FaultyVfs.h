#pragma once

#include <sqlite3.h>

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace testing_support {

// An SQLite file layer over the machine's own, for crash tests. While it lives it is SQLite's
// default, so a settings store opened the usual way goes through it. It counts every write
// point (a write, a truncation, a sync or a deletion of a file) and can make one of them fail,
// or cut the power there: that one and everything after it does nothing, and RestoreDisk()
// then leaves every file as a machine that lost power finds it, as it was at its last sync.
class FaultyVfs {
 public:
  enum class Fault { None, Fail, PowerLoss };

  FaultyVfs();
  // Every connection through it must be closed by then.
  ~FaultyVfs();
  FaultyVfs(const FaultyVfs&) = delete;
  FaultyVfs& operator=(const FaultyVfs&) = delete;

  // The fault happens at write point `point`, counted from 0 at this call. The files seen so
  // far are forgotten: what RestoreDisk puts back is what they were from here on.
  void Arm(Fault fault, long point);
  long Points() const { return points; }
  bool PowerLost() const { return powerLost; }
  // Puts every file the layer has seen back to its last synced contents (a file never synced
  // is gone, a deletion never synced is undone) and drops SQLite's shared-memory index files,
  // which do not outlive a machine. The power is back on afterwards.
  void RestoreDisk();

  // Called before each write point, with its number, the number of write transactions begun
  // so far (on a WAL store) and whether one is under way.
  std::function<void(long point, long transactions, bool inTransaction)> onPoint;
  // Called when a write transaction begins, with its number (the first is 1).
  std::function<void(long transaction)> onTransaction;

  struct File;

 private:
  friend struct FaultyVfsCalls;
  // What the fault plan says about the next write point: true to carry it out.
  bool NextPointGoesThrough();
  // Remembers how a file lies on the disk the first time the layer meets it.
  void Track(const std::string& path);
  // The file's contents as the layer has written them (made empty when it had none).
  std::string& Current(const std::string& path);

  sqlite3_vfs vfs{};
  sqlite3_vfs* real = nullptr;
  Fault fault = Fault::None;
  long faultAt = -1;
  long points = 0;
  long transactions = 0;
  bool inTransaction = false;
  bool powerLost = false;
  // Each file's contents as of its last sync, and as written since; empty when it is not on
  // the disk (for good, or now).
  std::map<std::string, std::optional<std::string>> durable;
  std::map<std::string, std::optional<std::string>> current;
};

}  // namespace testing_support
