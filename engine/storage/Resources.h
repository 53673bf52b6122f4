#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace engine {

class Picture;
class PictureSheet;
class Texture;
class SoundClip;
class FontData;

// Everything the game reads is a resource addressed by a path without extension
// ("XML/StoryBook", "Texture/Ui_languages", "Audio/ZurkaMusic"). Several folders are laid over
// each other: a folder added later wins over the ones before it, so a folder given at run time
// overrides the built-in one file by file.
class Resources {
 public:
  Resources();
  ~Resources();

  void AddFolder(const std::filesystem::path& folder);
  // What keeps a folder from serving as a resource folder ("is not a folder", "cannot be read:
  // ..."), or empty when it can.
  static std::string FolderProblem(const std::filesystem::path& folder);
  const std::vector<std::filesystem::path>& Folders() const { return folders; }

  // Resources under `prefix` that belong together, as a story's book, scene files and language
  // files do: a folder that holds the resource `marker` is the lowest folder they are looked up
  // in, so that they come from it (and the folders laid over it), never some from it and the
  // rest from the folders below. Without such a folder they fall through as any other.
  void KeepTogether(std::string prefix, std::string marker);
  // The folders a resource path (or a folder of resources) is looked up in, in Folders() order.
  std::vector<std::filesystem::path> FoldersFor(std::string_view path) const;

  // The file a resource path resolves to: the top-most folder that has "<path>.<ext>" for one
  // of the extensions (tried in order), or the bare path when extensions is empty. A file that
  // leads outside its folder through a symbolic link is passed over, with an error line the
  // first time.
  std::optional<std::filesystem::path> Find(std::string_view path,
                                            const std::vector<std::string>& extensions) const;
  bool Exists(std::string_view path) const;  // any known extension

  // Text resources: ".xml", ".txt", ".json", ".anim", ".scene", ".prefab" and no extension,
  // tried in that order. FindText gives the file ReadText reads. A file over 16 MB is not read
  // (an error line says so).
  std::optional<std::filesystem::path> FindText(std::string_view path) const;
  // Whether a file's name ends in one of those extensions (a bare name does not count).
  static bool HasTextExtension(const std::filesystem::path& file);
  std::optional<std::string> ReadText(std::string_view path) const;
  std::optional<std::vector<std::uint8_t>> ReadBytes(
      std::string_view path, const std::vector<std::string>& extensions) const;

  // Pictures: a picture sheet "<path>.png" with its index "<path>.sheet" (named sub-pictures in
  // packed order), or a single picture "<path>.png". Loaded once and shared; empty when missing,
  // and, with an error line, when larger than the renderer draws (kLargestPictureSide).
  std::shared_ptr<const PictureSheet> LoadSheet(std::string_view path) const;
  // A single picture, or one sub-picture addressed as "<sheet path>/<sub-picture name>"
  // when no single picture of that path exists.
  std::shared_ptr<const Picture> LoadPicture(std::string_view path) const;
  std::shared_ptr<Texture> LoadTexture(std::string_view path) const;
  std::shared_ptr<const SoundClip> LoadSound(std::string_view path) const;  // .wav, .ogg
  std::shared_ptr<const FontData> LoadFont(std::string_view path) const;    // .ttf, .otf

  // Forgets loaded pictures, sheets, textures, sounds and fonts that nothing outside the cache
  // holds any more (a scene change leaves many behind). Returns how many were let go.
  int UnloadUnused();

  // A cache of another area's (the parsed animator controllers, say) that lives as long as
  // these resources: made on first use with T's default constructor, one per type.
  template <class T>
  T& AreaCache() const {
    std::shared_ptr<void>& slot = AreaCacheSlot(typeid(T).name());
    if (!slot) slot = std::make_shared<T>();
    return *static_cast<T*>(slot.get());
  }

 private:
  std::shared_ptr<void>& AreaCacheSlot(const char* key) const;
  void ReportOutside(const std::filesystem::path& file, const std::filesystem::path& target) const;
  // The file of the path in the folder at that index, if it has one.
  std::optional<std::filesystem::path> FindIn(std::size_t folder, std::string_view path,
                                              const std::vector<std::string>& extensions) const;
  // The index of the lowest folder the path is looked up in.
  std::size_t LowestFolderFor(std::string_view path) const;

  struct Group {
    std::string prefix;
    std::string marker;
  };

  struct Cache;
  std::vector<std::filesystem::path> folders;
  std::vector<std::filesystem::path> resolvedFolders;  // links followed, to check files against
  std::vector<Group> groups;
  std::unique_ptr<Cache> cache;
};

}  // namespace engine
