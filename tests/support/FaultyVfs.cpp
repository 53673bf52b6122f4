/*
 * An SQLite VFS that sits in front of the platform's default one and can make a chosen disk
 * operation fail or cut the power there. Writes, truncates, syncs and deletes are numbered as
 * points by NextPointGoesThrough, which decides whether each may go on; other calls pass straight
 * through. Two images are kept per path: what has been written so far, and what would survive a
 * power cut because it was synced. Arm starts a count and has to come before the store's files are
 * opened; after a power loss, RestoreDisk puts the surviving image back on the real disk.
 */
#include "tests/support/FaultyVfs.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace testing_support {

namespace fs = std::filesystem;

namespace {

// Opening at the end makes tellg give the size. A file that can't be opened gives nullopt, which
// is not the same as an empty one: RestoreDisk removes the first and writes the second.
std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return std::nullopt;
  std::string content(static_cast<size_t>(in.tellg()), '\0');
  in.seekg(0);
  in.read(content.data(), static_cast<std::streamsize>(content.size()));
  return content;
}

}  // namespace

// One open file: ours in front, the machine's own file right behind it in the same memory.
struct FaultyVfs::File {
  // Has to stay the first member, since SQLite hands over a sqlite3_file* and Of casts it straight
  // to File*.
  sqlite3_file base;
  FaultyVfs* owner;
  // A raw pointer because SQLite supplies this memory without running constructors or destructors:
  // Open allocates the string and Close deletes it.
  std::string* path;
  sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

struct FaultyVfsCalls {
  using File = FaultyVfs::File;
  static File* Of(sqlite3_file* file) { return reinterpret_cast<File*>(file); }
  static FaultyVfs* Owner(sqlite3_vfs* vfs) { return static_cast<FaultyVfs*>(vfs->pAppData); }

  static int Close(sqlite3_file* file) {
    File* f = Of(file);
    int code = f->Real()->pMethods->xClose(f->Real());
    delete f->path;
    return code;
  }
  // Reads are not points. Even after a power loss they return what the real file holds, synced or
  // not, until RestoreDisk rewrites it.
  static int Read(sqlite3_file* file, void* out, int amount, sqlite3_int64 offset) {
    return Of(file)->Real()->pMethods->xRead(Of(file)->Real(), out, amount, offset);
  }
  // The image follows only a write that succeeded, so it stays equal to the real file. Writing 100
  // bytes at offset 4096 to a 1000-byte image grows it to 4196, with zeros in the gap.
  static int Write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
    File* f = Of(file);
    if (!f->owner->NextPointGoesThrough()) return SQLITE_IOERR_WRITE;
    int code = f->Real()->pMethods->xWrite(f->Real(), data, amount, offset);
    if (code == SQLITE_OK) {
      std::string& image = f->owner->Current(*f->path);
      const size_t end = static_cast<size_t>(offset) + static_cast<size_t>(amount);
      if (image.size() < end) image.resize(end, '\0');
      image.replace(static_cast<size_t>(offset), static_cast<size_t>(amount),
                    static_cast<const char*>(data), static_cast<size_t>(amount));
    }
    return code;
  }
  static int Truncate(sqlite3_file* file, sqlite3_int64 size) {
    File* f = Of(file);
    if (!f->owner->NextPointGoesThrough()) return SQLITE_IOERR_TRUNCATE;
    int code = f->Real()->pMethods->xTruncate(f->Real(), size);
    if (code == SQLITE_OK) f->owner->Current(*f->path).resize(static_cast<size_t>(size), '\0');
    return code;
  }
  static int Sync(sqlite3_file* file, int flags) {
    File* f = Of(file);
    if (!f->owner->NextPointGoesThrough()) return SQLITE_IOERR_FSYNC;
    // The layer keeps what is durable itself, so the disk need not be made to wait.
    f->owner->durable[*f->path] = f->owner->Current(*f->path);
    return SQLITE_OK;
  }
  static int FileSize(sqlite3_file* file, sqlite3_int64* size) {
    return Of(file)->Real()->pMethods->xFileSize(Of(file)->Real(), size);
  }
  static int Lock(sqlite3_file* file, int level) {
    return Of(file)->Real()->pMethods->xLock(Of(file)->Real(), level);
  }
  static int Unlock(sqlite3_file* file, int level) {
    return Of(file)->Real()->pMethods->xUnlock(Of(file)->Real(), level);
  }
  static int CheckReservedLock(sqlite3_file* file, int* out) {
    return Of(file)->Real()->pMethods->xCheckReservedLock(Of(file)->Real(), out);
  }
  static int FileControl(sqlite3_file* file, int op, void* arg) {
    return Of(file)->Real()->pMethods->xFileControl(Of(file)->Real(), op, arg);
  }
  static int SectorSize(sqlite3_file* file) {
    return Of(file)->Real()->pMethods->xSectorSize(Of(file)->Real());
  }
  static int DeviceCharacteristics(sqlite3_file* file) {
    return Of(file)->Real()->pMethods->xDeviceCharacteristics(Of(file)->Real());
  }
  static int ShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** out) {
    return Of(file)->Real()->pMethods->xShmMap(Of(file)->Real(), region, size, extend, out);
  }
  static int ShmLock(sqlite3_file* file, int offset, int n, int flags) {
    File* f = Of(file);
    int code = f->Real()->pMethods->xShmLock(f->Real(), offset, n, flags);
    // The first lock of a WAL store's index is its writer's: taken and let go once for each
    // write transaction, committed or not.
    constexpr int kWriterLock = 0;
    // SQLite passes the exclusive flag on release as well as on taking, so both reach this branch
    // and the LOCK flag tells them apart. The count goes up before the callback, which therefore
    // sees 1 for the first transaction after Arm.
    if (code == SQLITE_OK && offset == kWriterLock && n == 1 && (flags & SQLITE_SHM_EXCLUSIVE)) {
      if (flags & SQLITE_SHM_LOCK) {
        ++f->owner->transactions;
        f->owner->inTransaction = true;
        if (f->owner->onTransaction) f->owner->onTransaction(f->owner->transactions);
      } else {
        f->owner->inTransaction = false;
      }
    }
    return code;
  }
  static void ShmBarrier(sqlite3_file* file) {
    Of(file)->Real()->pMethods->xShmBarrier(Of(file)->Real());
  }
  static int ShmUnmap(sqlite3_file* file, int deleteFlag) {
    return Of(file)->Real()->pMethods->xShmUnmap(Of(file)->Real(), deleteFlag);
  }

  // Version 2: shared memory for WAL, but no memory-mapped reads that would pass us by.
  static constexpr sqlite3_io_methods methods = {2,
                                                 Close,
                                                 Read,
                                                 Write,
                                                 Truncate,
                                                 Sync,
                                                 FileSize,
                                                 Lock,
                                                 Unlock,
                                                 CheckReservedLock,
                                                 FileControl,
                                                 SectorSize,
                                                 DeviceCharacteristics,
                                                 ShmMap,
                                                 ShmLock,
                                                 ShmBarrier,
                                                 ShmUnmap,
                                                 nullptr,
                                                 nullptr};

  static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags,
                  int* outFlags) {
    FaultyVfs* owner = Owner(vfs);
    File* f = Of(file);
    // SQLite calls xClose whenever pMethods is set, even after a failed open. Null until the end
    // keeps Close away from a half-filled File.
    f->base.pMethods = nullptr;
    f->owner = owner;
    f->path = nullptr;
    // Before the real open, which may create the file: a new file must be recorded as absent, so
    // that RestoreDisk removes it if it was never synced.
    if (name != nullptr) owner->Track(name);
    int code = owner->real->xOpen(owner->real, name, f->Real(), flags, outFlags);
    if (code != SQLITE_OK || f->Real()->pMethods == nullptr) return code;
    f->path = new std::string(name != nullptr ? name : "");
    f->base.pMethods = &methods;
    return SQLITE_OK;
  }
  static int Delete(sqlite3_vfs* vfs, const char* name, int syncDir) {
    FaultyVfs* owner = Owner(vfs);
    // The file may not have been opened through this layer, so its contents are read while they
    // still exist; an unsynced delete needs them to bring the file back.
    owner->Track(name);
    if (!owner->NextPointGoesThrough()) return SQLITE_IOERR_DELETE;
    int code = owner->real->xDelete(owner->real, name, syncDir);
    if (code == SQLITE_OK) owner->current[name].reset();
    // Without a sync of its folder, a deleted file may be back after a power cut.
    if (code == SQLITE_OK && syncDir) owner->durable[name].reset();
    return code;
  }
  static int Access(sqlite3_vfs* vfs, const char* name, int flags, int* out) {
    return Owner(vfs)->real->xAccess(Owner(vfs)->real, name, flags, out);
  }
  static int FullPathname(sqlite3_vfs* vfs, const char* name, int size, char* out) {
    return Owner(vfs)->real->xFullPathname(Owner(vfs)->real, name, size, out);
  }
  static int Randomness(sqlite3_vfs* vfs, int size, char* out) {
    return Owner(vfs)->real->xRandomness(Owner(vfs)->real, size, out);
  }
  static int Sleep(sqlite3_vfs* vfs, int microseconds) {
    return Owner(vfs)->real->xSleep(Owner(vfs)->real, microseconds);
  }
  static int CurrentTime(sqlite3_vfs* vfs, double* out) {
    return Owner(vfs)->real->xCurrentTime(Owner(vfs)->real, out);
  }
  static int GetLastError(sqlite3_vfs* vfs, int size, char* out) {
    return Owner(vfs)->real->xGetLastError(Owner(vfs)->real, size, out);
  }
  static int CurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* out) {
    return Owner(vfs)->real->xCurrentTimeInt64(Owner(vfs)->real, out);
  }
};

// The default VFS is looked up before this one registers as the default, or the lookup would find
// this one.
FaultyVfs::FaultyVfs() : real(sqlite3_vfs_find(nullptr)) {
  vfs.iVersion = 2;
  // SQLite allocates this many bytes per open file, and Real() relies on the second part. With a
  // 24-byte File and a real size of 100, it allocates 124 and the real file starts at byte 24.
  vfs.szOsFile = static_cast<int>(sizeof(File)) + real->szOsFile;
  vfs.mxPathname = real->mxPathname;
  vfs.zName = "faulty";
  vfs.pAppData = this;
  vfs.xOpen = FaultyVfsCalls::Open;
  vfs.xDelete = FaultyVfsCalls::Delete;
  vfs.xAccess = FaultyVfsCalls::Access;
  vfs.xFullPathname = FaultyVfsCalls::FullPathname;
  vfs.xRandomness = FaultyVfsCalls::Randomness;
  vfs.xSleep = FaultyVfsCalls::Sleep;
  vfs.xCurrentTime = FaultyVfsCalls::CurrentTime;
  vfs.xGetLastError = FaultyVfsCalls::GetLastError;
  vfs.xCurrentTimeInt64 = FaultyVfsCalls::CurrentTimeInt64;
  // The 1 makes this the default, so connections that name no VFS come through here. SQLite keeps
  // the pointer, so the object must stay at its address while registered.
  sqlite3_vfs_register(&vfs, 1);
}

// Connections opened through this layer must be closed first: their files still point to this
// owner.
FaultyVfs::~FaultyVfs() { sqlite3_vfs_unregister(&vfs); }

// Forgets both images, and Track reads a file again only when it is next opened or deleted. A file
// held open across this call would start from an empty image. powerLost is left as it is;
// RestoreDisk clears it.
void FaultyVfs::Arm(Fault kind, long point) {
  durable.clear();
  current.clear();
  fault = kind;
  faultAt = point;
  points = 0;
  transactions = 0;
  inTransaction = false;
}

// Points count from 0. Armed at 2, points 0 and 1 pass and 2 fails; after a PowerLoss every later
// one fails too, uncounted and without a callback, while other faults let point 3 pass. With
// Fault::None the count still runs, so a run without faults shows how many points there are.
bool FaultyVfs::NextPointGoesThrough() {
  if (powerLost) return false;
  const long point = points++;
  if (onPoint) onPoint(point, transactions, inTransaction);
  if (point != faultAt || fault == Fault::None) return true;
  if (fault == Fault::PowerLoss) powerLost = true;
  return false;
}

// What is on the disk at first sight counts as durable. Later calls must not read again, or
// unsynced writes would slip into the durable image.
void FaultyVfs::Track(const std::string& path) {
  if (durable.count(path) != 0) return;
  durable[path] = ReadFile(path);
  current[path] = durable[path];
}

// A path with no image, never tracked or since deleted, gets an empty one to write into.
std::string& FaultyVfs::Current(const std::string& path) {
  std::optional<std::string>& image = current[path];
  if (!image) image.emplace();
  return *image;
}

// Unsynced changes vanish here: a log synced at 4 KB and then grown to 8 KB goes back to 4 KB.
void FaultyVfs::RestoreDisk() {
  std::error_code ec;
  for (const auto& [path, contents] : durable) {
    if (contents) {
      std::ofstream(path, std::ios::binary | std::ios::trunc)
          .write(contents->data(), static_cast<std::streamsize>(contents->size()));
    } else {
      // The error code overload keeps a failed removal from throwing, and a file that is already
      // gone is no error.
      fs::remove(path, ec);
    }
    // The index of a WAL store lives in shared memory; a machine that starts again has none.
    fs::remove(path + "-shm", ec);
  }
  current = durable;
  powerLost = false;
  fault = Fault::None;
  // Points are never negative, so -1 matches none.
  faultAt = -1;
}

}  // namespace testing_support
