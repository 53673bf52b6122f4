#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

// One running game per data folder: two games writing one store would each move the other's
// reading position back. The lock is the system's lock on the folder itself, so it works in a
// folder that cannot be written and goes away with the process, however it ends.
class DataFolderLock {
 public:
  enum class Outcome { Taken, HeldByAnother, Unsupported };

  // Tries once, without waiting. Unsupported (with *problem set) when the folder cannot be
  // opened or its file system takes no locks: the game then plays on without one.
  static Outcome Take(const std::filesystem::path& folder, std::unique_ptr<DataFolderLock>* lock,
                      std::string* problem);

  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

 private:
  explicit DataFolderLock(int descriptor) : descriptor(descriptor) {}
  int descriptor = -1;
};

}  // namespace engine
