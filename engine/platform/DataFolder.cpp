/*
 * Finds the folder for the program's data and makes sure it exists. ChooseDataFolder only works
 * out a path, reading variables through the lookup it is given; PrepareDataFolder gives it the
 * real environment, creates the folder with its parents and logs the reason when it returns
 * nothing.
 */
#include "engine/platform/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "engine/base/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* folderName = "amourette";

fs::path HomeFolder(const EnvironmentLookup& environment) {
  const char* home = environment("HOME");
  // An empty HOME counts as unset.
  if (home != nullptr && home[0] != '\0') return home;
  // No HOME (a service or a bare environment): the account's home from the user database.
  if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) {
    return entry->pw_dir;
  }
  return {};
}

}  // namespace

fs::path ChooseDataFolder(const fs::path& overrideFolder, const EnvironmentLookup& environment) {
  if (!overrideFolder.empty()) return overrideFolder;
  const char* dataHome = environment("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is passed over, as the XDG rules ask, and the home folder is used.
  if (dataHome != nullptr && fs::path(dataHome).is_absolute())
    return fs::path(dataHome) / folderName;
  fs::path home = HomeFolder(environment);
  // Without this check the result would be a relative path, below the working folder.
  if (home.empty()) return {};
  return home / ".local" / "share" / folderName;
}

std::optional<fs::path> PrepareDataFolder(const fs::path& overrideFolder) {
  fs::path folder =
      ChooseDataFolder(overrideFolder, [](const char* name) { return std::getenv(name); });
  if (folder.empty()) {
    Log::Error("Data folder: no home folder and no --data-dir");
    return std::nullopt;
  }
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec || !fs::is_directory(folder)) {
    Log::Error("Data folder " + folder.string() +
               " cannot be created: " + (ec ? ec.message() : std::string("not a folder")));
    return std::nullopt;
  }
  return folder;
}

}  // namespace engine
