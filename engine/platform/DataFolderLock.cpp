/*
 * Opens the folder itself and takes an exclusive flock on that descriptor, which the object then
 * owns until its destructor closes it and so gives the lock up.
 */
#include "engine/platform/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

DataFolderLock::Outcome DataFolderLock::Take(const std::filesystem::path& folder,
                                             std::unique_ptr<DataFolderLock>* lock,
                                             std::string* problem) {
  // A flock belongs to the open description, so without O_CLOEXEC a program the game starts could
  // hold the lock on after the game ends.
  const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) {
    *problem = std::strerror(errno);
    return Outcome::Unsupported;
  }
  int result;
  while ((result = flock(descriptor, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
  }
  if (result != 0) {
    // Saved first, since close may change errno.
    const int error = errno;
    close(descriptor);
    if (error == EWOULDBLOCK) return Outcome::HeldByAnother;
    *problem = std::strerror(error);
    return Outcome::Unsupported;
  }
  lock->reset(new DataFolderLock(descriptor));
  return Outcome::Taken;
}

DataFolderLock::~DataFolderLock() {
  if (descriptor >= 0) close(descriptor);
}

}  // namespace engine
