#pragma once

#include <map>
#include <mutex>
#include <set>
#include <string>

#include "engine/storage/Resources.h"

namespace engine {

// What Resources has loaded, by resource path, so that each resource is read once and shared.
// Only found resources are kept: a path that is missing now is looked up again next time.
struct Resources::Cache {
  std::recursive_mutex mutex;  // a sheet loads its texture while holding it
  std::map<std::string, std::shared_ptr<const PictureSheet>, std::less<>> sheets;
  std::map<std::string, std::shared_ptr<const Picture>, std::less<>> pictures;
  std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures;
  std::map<std::string, std::shared_ptr<const SoundClip>, std::less<>> sounds;
  std::map<std::string, std::shared_ptr<const FontData>, std::less<>> fonts;
  // Other areas' caches; kept across Clear because each keys by file and checks for changes.
  std::map<std::string, std::shared_ptr<void>, std::less<>> areas;
  // Files already reported as leading outside their folder, so each is named once.
  std::set<std::string> reportedOutside;

  // Drops entries only the cache holds. A sheet holds its sub-pictures and a picture its
  // texture, so letting one go can free another: repeat until nothing more goes.
  int DropUnused() {
    std::lock_guard lock(mutex);
    int dropped = 0;
    for (int before = -1; before != dropped;) {
      before = dropped;
      dropped += DropUnusedIn(pictures) + DropUnusedIn(sheets) + DropUnusedIn(textures) +
                 DropUnusedIn(sounds) + DropUnusedIn(fonts);
    }
    return dropped;
  }
  template <class Map>
  static int DropUnusedIn(Map& map) {
    return static_cast<int>(
        std::erase_if(map, [](const auto& entry) { return entry.second.use_count() == 1; }));
  }

  void Clear() {
    std::lock_guard lock(mutex);
    sheets.clear();
    pictures.clear();
    textures.clear();
    sounds.clear();
    fonts.clear();
  }
};

}  // namespace engine
