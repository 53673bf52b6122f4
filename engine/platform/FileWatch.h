#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace engine {

// Tells which files below some folders changed on disk (Linux inotify). A file counts as
// changed once its writer has closed it, or when it is moved in, moved away or deleted, so a
// file is not reported while it is still being written; folders made later are watched too.
// Nothing blocks: Changes() returns what happened since the last call, and Descriptor() is
// readable while something waits to be read, for a host that sleeps between frames.
class FileWatch {
 public:
  explicit FileWatch(const std::vector<std::filesystem::path>& folders);
  ~FileWatch();
  FileWatch(const FileWatch&) = delete;
  FileWatch& operator=(const FileWatch&) = delete;

  bool Watching() const { return descriptor >= 0; }
  // Why some or all of the folders are not watched; empty when they all are.
  const std::string& Problem() const { return problem; }
  int Descriptor() const { return descriptor; }

  // The files that changed since the last call, each once, in the order of their first change.
  std::vector<std::filesystem::path> Changes();

 private:
  void WatchTree(const std::filesystem::path& folder);
  void WatchFolder(const std::filesystem::path& folder);

  int descriptor = -1;
  std::map<int, std::filesystem::path> folders;  // by watch descriptor
  std::string problem;
};

}  // namespace engine
