/*
 * Turns inotify events into a list of changed file paths. The constructor walks each root and
 * tries to watch each folder it finds, because a watch does not reach into subfolders. An event
 * carries just a watch number and a bare name, so the folders map is what lets Changes rebuild the
 * path. Changes drains the descriptor and keeps that map current as folders come and go. Without
 * inotify the methods do nothing and problem says why.
 */
#include "engine/platform/FileWatch.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <system_error>

#if defined(__linux__)
#include <sys/inotify.h>
#include <unistd.h>
#endif

namespace engine {

namespace fs = std::filesystem;

#if defined(__linux__)

namespace {

constexpr std::uint32_t kFileEvents = IN_CLOSE_WRITE | IN_MOVED_TO | IN_MOVED_FROM | IN_DELETE;
// IN_CREATE is here for new folders; Changes skips it for files, whose IN_CLOSE_WRITE follows
// later. IN_ONLYDIR makes the add fail when the path is not a folder.
constexpr std::uint32_t kFolderEvents = IN_CREATE | IN_DELETE_SELF | IN_ONLYDIR;

void Add(std::vector<fs::path>& changed, const fs::path& file) {
  if (std::find(changed.begin(), changed.end(), file) == changed.end()) changed.push_back(file);
}

}  // namespace

FileWatch::FileWatch(const std::vector<fs::path>& roots) {
  descriptor = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (descriptor < 0) {
    problem = std::string("cannot watch files: ") + std::strerror(errno);
    return;
  }
  for (const fs::path& root : roots) WatchTree(root);
}

FileWatch::~FileWatch() {
  if (descriptor >= 0) close(descriptor);
}

void FileWatch::WatchTree(const fs::path& folder) {
  WatchFolder(folder);
  std::error_code ec;
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_directory(ec)) WatchFolder(it->path());
  }
}

void FileWatch::WatchFolder(const fs::path& folder) {
  const int watch = inotify_add_watch(descriptor, folder.c_str(), kFileEvents | kFolderEvents);
  // The first failure is the one kept, and the walk goes on, so the other folders may still be
  // watched.
  if (watch < 0) {
    // Most often the system's limit of watches (fs.inotify.max_user_watches).
    if (problem.empty()) {
      problem = "cannot watch " + folder.string() + ": " + std::strerror(errno);
    }
    return;
  }
  // Adding a folder that is already watched gives the same number again, so this replaces its path
  // and makes no second entry.
  folders[watch] = folder;
}

std::vector<fs::path> FileWatch::Changes() {
  std::vector<fs::path> changed;
  if (descriptor < 0) return changed;
  alignas(inotify_event) std::array<char, 16 * 1024> buffer;
  for (;;) {
    const ssize_t length = read(descriptor, buffer.data(), buffer.size());
    if (length <= 0) break;  // EAGAIN: nothing more for now
    for (ssize_t at = 0; at < length;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + at);
      // An event is a fixed header followed by len bytes of name. The step is taken here, before
      // the checks below, so that a continue cannot read the same event again.
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      const auto folder = folders.find(event->wd);
      if (folder == folders.end()) continue;
      // Removing a watch also brings IN_IGNORED. After an IN_DELETE_SELF has erased the entry,
      // that second event finds no folder above and is skipped.
      if (event->mask & (IN_DELETE_SELF | IN_IGNORED)) {
        folders.erase(folder);
        continue;
      }
      if (event->len == 0) continue;
      const fs::path path = folder->second / event->name;
      if (event->mask & IN_ISDIR) {
        // A folder made (or moved in) later: watched from now on, and what was written into
        // it before the watch began counts as changed.
        if (event->mask & (IN_CREATE | IN_MOVED_TO)) {
          // Watching comes before listing: a file finished in between is then both listed and
          // reported, and Add keeps it once. The other way round it could be missed.
          WatchTree(path);
          std::error_code ec;
          for (fs::recursive_directory_iterator it(path, ec), end; !ec && it != end;
               it.increment(ec)) {
            if (it->is_regular_file(ec)) Add(changed, it->path());
          }
        }
        continue;
      }
      if (!(event->mask & kFileEvents)) continue;  // a file made, not yet written
      Add(changed, path);
    }
  }
  return changed;
}

#else  // no inotify: nothing is watched, and the watch says so

FileWatch::FileWatch(const std::vector<fs::path>&) {
  problem = "files cannot be watched on this system";
}
FileWatch::~FileWatch() = default;
void FileWatch::WatchTree(const fs::path&) {}
void FileWatch::WatchFolder(const fs::path&) {}
std::vector<fs::path> FileWatch::Changes() { return {}; }

#endif

}  // namespace engine
