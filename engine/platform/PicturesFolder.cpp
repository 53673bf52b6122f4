/*
 * Finds the desktop's pictures folder and copies a picture into a folder under a name made from a
 * time. The search goes from the environment variable to the user-dirs file to a fixed name below
 * the home folder, moving on when a step gives no usable path. The copy is read whole into memory,
 * written to a hidden file in the target folder and then renamed. The two public functions share
 * no state, so the copy works with whatever folder it is given.
 */
#include "engine/platform/PicturesFolder.h"

#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

// An unset variable and an empty one look the same to the callers.
std::string Env(const EnvironmentLookup& environment, const char* name) {
  const char* value = environment(name);
  return value ? value : "";
}

// XDG_PICTURES_DIR="$HOME/Pictures" as user-dirs.dirs writes it: a quoted value that is
// absolute or starts with $HOME.
fs::path FromUserDirs(const fs::path& file, const fs::path& home) {
  // When the file cannot be opened the loop does not run and the result is empty.
  std::ifstream in(file);
  std::string line;
  fs::path found;
  while (std::getline(in, line)) {
    const std::string key = "XDG_PICTURES_DIR=";
    const size_t at = line.find_first_not_of(" \t");
    if (at == std::string::npos || line.compare(at, key.size(), key) != 0) continue;
    std::string value = line.substr(at + key.size());
    if (value.size() < 2 || value.front() != '"' || value.back() != '"') continue;
    value = value.substr(1, value.size() - 2);
    // "$HOME" is five characters, and what follows must be nothing or begin with '/'. With home
    // "/home/me", "$HOME/Pictures" gives "/home/me/Pictures", while "$HOMEWORK/a" is passed over.
    if (value.rfind("$HOME", 0) == 0) {
      if (home.empty()) continue;
      std::string rest = value.substr(5);
      if (!rest.empty() && rest.front() != '/') continue;
      found = home.string() + rest;
    } else if (!value.empty() && value.front() == '/') {
      found = value;
    }
  }
  // Later usable lines replaced earlier ones, so the last one counts, as it would in a shell
  // reading the file.
  return found;
}

std::string LocalStamp(double utcSeconds) {
  const std::time_t seconds = static_cast<std::time_t>(utcSeconds);
  std::tm local{};
  localtime_r(&seconds, &local);
  char text[64];
  // tm_year counts from 1900 and tm_mon from 0. The zero padding makes names sort by time.
  std::snprintf(text, sizeof text, "%04d-%02d-%02d-%02d-%02d-%02d", local.tm_year + 1900,
                local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
  return text;
}

}  // namespace

fs::path ChoosePicturesFolder(const EnvironmentLookup& environment) {
  const fs::path home = Env(environment, "HOME");
  const std::string direct = Env(environment, "XDG_PICTURES_DIR");
  if (!direct.empty() && direct.front() == '/') return direct;
  std::string config = Env(environment, "XDG_CONFIG_HOME");
  // A missing or relative value falls back to ".config" in the home folder; without a home the
  // file is not looked for at all.
  if (config.empty() || config.front() != '/') config = home.empty() ? "" : (home / ".config");
  if (!config.empty()) {
    fs::path named = FromUserDirs(fs::path(config) / "user-dirs.dirs", home);
    // A pictures folder set to the home folder itself means "none": the usual one is taken.
    if (!named.empty() && named != home) return named;
  }
  return home.empty() ? fs::path() : home / "Pictures";
}

fs::path CopyPictureInto(const fs::path& picture, const fs::path& folder, double utcSeconds,
                         std::string* problem) {
  std::error_code ec;
  std::ifstream in(picture, std::ios::binary);
  std::ostringstream bytes;
  if (in) bytes << in.rdbuf();
  // An empty picture counts as unreadable, so no empty copy is made.
  if (!in || bytes.str().empty()) {
    *problem = "the picture " + picture.string() + " cannot be read";
    return {};
  }
  fs::create_directories(folder, ec);
  if (ec || !fs::is_directory(folder)) {
    *problem = "the folder " + folder.string() + " cannot be made (" +
               (ec ? ec.message() : std::string("a file has its name")) + ")";
    return {};
  }
  const std::string stamp = "Amourette-" + LocalStamp(utcSeconds);
  fs::path target = folder / (stamp + ".png");
  for (int n = 2; fs::exists(target, ec); ++n)
    target = folder / (stamp + "-" + std::to_string(n) + ".png");
  // The leading dot hides the unfinished file, and being in the same folder lets the rename work
  // within one file system.
  const fs::path part = folder / ("." + target.filename().string() + ".part");
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    const std::string data = bytes.str();
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    // Closed before the check because buffered bytes may go out only now, and a full disk would
    // show up here.
    out.close();
    if (!out) {
      fs::remove(part, ec);
      *problem = "the picture cannot be written into " + folder.string();
      return {};
    }
  }
  fs::rename(part, target, ec);
  if (ec) {
    // A separate error code, so that the cleanup does not overwrite the rename's reason before the
    // message uses it.
    std::error_code ignored;
    fs::remove(part, ignored);
    *problem = "the picture cannot be written into " + folder.string() + " (" + ec.message() + ")";
    return {};
  }
  return target;
}

}  // namespace engine
