/*
 * Turns resource paths into files and files into shared objects. Find goes through the folders
 * from the one added last downwards, stopping at the floor that LowestFolderFor sets, and FindIn
 * tries the extensions within one folder. The Load methods run that search inside Cached, which
 * holds the cache's mutex while a resource is loaded; LoadPicture builds on LoadSheet and
 * LoadSheet on LoadTexture, so the mutex must be recursive. AddFolder and KeepTogether change what
 * a path resolves to and therefore empty the cache. Text and raw bytes are read anew at each call.
 */
#include "engine/storage/Resources.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/media/FontData.h"
#include "engine/media/PictureSheet.h"
#include "engine/media/SoundClip.h"
#include "engine/media/Texture.h"
#include "engine/storage/ResourceCache.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// The extensions each kind of resource may have, in the order they are tried.
const std::vector<std::string> kTextExtensions = {".xml",   ".txt",    ".json", ".anim",
                                                  ".scene", ".prefab", ""};
const std::vector<std::string> kPictureExtensions = {".png"};
const std::vector<std::string> kSheetIndexExtensions = {".sheet"};
const std::vector<std::string> kSoundExtensions = {".wav", ".ogg"};
const std::vector<std::string> kFontExtensions = {".ttf", ".otf"};

// Every kind's, for asking whether a resource exists at all.
const std::vector<std::string> kKnownExtensions = [] {
  // Globals in one file are initialised in order of definition, so this list has to stay below the
  // five it copies from.
  std::vector<std::string> known;
  for (const auto* kind : {&kPictureExtensions, &kSheetIndexExtensions, &kSoundExtensions,
                           &kFontExtensions, &kTextExtensions}) {
    known.insert(known.end(), kind->begin(), kind->end());
  }
  return known;
}();

// A resource path stays inside its folder: no absolute path, no ".." segment, no NUL.
bool IsSafeResourcePath(std::string_view path) {
  // A NUL would end the name early for the system, so the extension added after it would be lost.
  if (path.empty() || path.front() == '/' || path.find('\0') != std::string_view::npos) {
    return false;
  }
  size_t start = 0;
  // Whole segments are compared: "a/../b" is refused, while "a/..b" passes. With "a/" the last
  // round starts at 2, the path's size, where substr still gives an empty segment; the next start,
  // 3, ends the loop.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    if (path.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

// No text the game reads comes near this; a larger one is a mistake, not a story.
constexpr std::uintmax_t kLargestText = 16 << 20;

// Whether a file that is a resource of `folder` (canonical) lies inside it once every link on
// its way is followed.
bool StaysInside(const fs::path& file, const fs::path& folder, fs::path* target) {
  // On an error canonical returns an empty path, which ReportOutside takes as a target it cannot
  // name.
  std::error_code ec;
  *target = fs::canonical(file, ec);
  if (ec) return false;
  // Paths are compared segment by segment, so "/data/res2/a" does not count as inside "/data/res",
  // as it would by comparing text.
  auto [end, rest] = std::mismatch(folder.begin(), folder.end(), target->begin(), target->end());
  return end == folder.end();
}

// False, with an error line, for a PNG file whose header names a picture the renderer cannot
// draw: only its first bytes are read.
bool FitsTheRenderer(const fs::path& file) {
  // A PNG file gives its width and height in bytes 16 to 23, after the 8-byte signature and the 8
  // bytes of the first chunk's length and type.
  std::array<std::uint8_t, 24> header{};
  std::ifstream in(file, std::ios::binary);
  if (!in.read(reinterpret_cast<char*>(header.data()), header.size())) return true;
  std::optional<PixelRect> size = ReadPngSize(header);
  if (!size) return true;  // the decoder says what is wrong with it
  std::string tooLarge = PictureTooLarge(size->width, size->height);
  if (tooLarge.empty()) return true;
  Log::Error("Picture " + file.string() + " is " + tooLarge + "; not loaded");
  return false;
}

// Container is a byte-sized sequence such as std::string or a byte vector. An empty file gives an
// empty container; nullopt means that the file could not be opened, measured or read to its full
// size.
template <typename Container>
std::optional<Container> ReadWholeFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  // At once rather than a character at a time: scene changes read many pictures again.
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  if (size < 0) return std::nullopt;
  in.seekg(0, std::ios::beg);
  // Round brackets matter: they ask for `size` zero elements, where braces would be taken as a
  // list of elements.
  Container content(static_cast<size_t>(size), 0);
  if (size > 0 && !in.read(reinterpret_cast<char*>(content.data()), size)) return std::nullopt;
  return content;
}

// Looks a loaded resource up, or loads it and keeps it when found.
template <typename Map, typename Load>
typename Map::mapped_type Cached(std::recursive_mutex& mutex, Map& map, std::string_view path,
                                 Load load) {
  // Held during load() as well, so two threads that ask for the same path do not both load it. The
  // price is that a slow load holds up the other threads' loads.
  std::lock_guard lock(mutex);
  auto found = map.find(path);
  if (found != map.end()) return found->second;
  typename Map::mapped_type loaded = load();
  if (loaded != nullptr) map.emplace(std::string(path), loaded);
  return loaded;
}

std::string LastSegment(std::string_view path) {
  size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace

Resources::Resources() : cache(std::make_unique<Cache>()) {}
// Defined here because destroying the unique_ptr needs the full Cache type, which the header only
// declares.
Resources::~Resources() = default;

void Resources::AddFolder(const fs::path& folder) {
  // folders and resolvedFolders share their indexes, as FindIn relies on, so each call must add
  // one entry to both, even when the folder cannot be resolved.
  folders.push_back(folder);
  std::error_code ec;
  fs::path resolved = fs::canonical(folder, ec);
  resolvedFolders.push_back(ec ? fs::absolute(folder, ec).lexically_normal() : resolved);
  // A new top folder can change what any path resolves to.
  cache->Clear();
}

std::string Resources::FolderProblem(const fs::path& folder) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    return ec && ec != std::errc::no_such_file_or_directory ? "cannot be read: " + ec.message()
                                                            : "is not a folder";
  }
  // Looking at a folder and listing it need different permissions, so the listing is tried too.
  fs::directory_iterator entries(folder, ec);
  if (ec) return "cannot be read: " + ec.message();
  return "";
}

void Resources::KeepTogether(std::string prefix, std::string marker) {
  // With a new group, a path already cached may have to come from a higher folder. Objects that
  // callers hold stay alive through their own pointers.
  groups.push_back({std::move(prefix), std::move(marker)});
  cache->Clear();
}

// With folders 0, 1 and 2 and the marker in 1, the result is 1: lookups try 2, then 1, and leave
// out 0. When several groups match, the highest result counts, as each search stops at the floor
// found so far. The prefix is compared as plain text, so "Story/A" also covers "Story/AB".
std::size_t Resources::LowestFolderFor(std::string_view path) const {
  std::size_t lowest = 0;
  for (const Group& group : groups) {
    if (!path.starts_with(group.prefix)) continue;
    // Looked up again each time: an author may add or remove the marker while the game runs.
    for (std::size_t i = folders.size(); i-- > lowest;) {
      // Asks FindIn rather than Find, which would call this method again and, for a marker under
      // its own prefix, without end.
      if (FindIn(i, group.marker, kKnownExtensions)) {
        lowest = i;
        break;
      }
    }
  }
  return lowest;
}

std::vector<fs::path> Resources::FoldersFor(std::string_view path) const {
  return {folders.begin() + static_cast<std::ptrdiff_t>(LowestFolderFor(path)), folders.end()};
}

std::optional<fs::path> Resources::FindIn(std::size_t folder, std::string_view path,
                                          const std::vector<std::string>& extensions) const {
  // No extensions means the path as it stands: one empty extension makes the loop run once.
  static const std::vector<std::string> bare = {""};
  const std::vector<std::string>& tried = extensions.empty() ? bare : extensions;
  for (const std::string& extension : tried) {
    // The extension is appended as text, so "a.b" becomes "a.b.png"; replace_extension would drop
    // the ".b".
    fs::path candidate = folders[folder] / (std::string(path) + extension);
    std::error_code ec;
    if (!fs::is_regular_file(candidate, ec)) continue;
    // A link may lead anywhere; what it leads to must still be inside the folder.
    fs::path target;
    // The path inside the folder is returned, not the link's target, so the extension is the one
    // that was asked for; LoadSound picks its format by it.
    if (StaysInside(candidate, resolvedFolders[folder], &target)) return candidate;
    ReportOutside(candidate, target);
  }
  return std::nullopt;
}

std::optional<fs::path> Resources::Find(std::string_view path,
                                        const std::vector<std::string>& extensions) const {
  if (!IsSafeResourcePath(path)) return std::nullopt;
  const std::size_t lowest = LowestFolderFor(path);
  // The folder counts before the extension: a ".txt" in a higher folder wins over an ".xml" in a
  // lower one.
  for (std::size_t i = folders.size(); i-- > lowest;) {
    if (std::optional<fs::path> found = FindIn(i, path, extensions)) return found;
  }
  return std::nullopt;
}

bool Resources::Exists(std::string_view path) const {
  // Tells only that a file is there; loading it may still fail. As the text extensions include the
  // empty one, a path written with its full file name matches too.
  return Find(path, kKnownExtensions).has_value();
}

std::optional<fs::path> Resources::FindText(std::string_view path) const {
  return Find(path, kTextExtensions);
}

bool Resources::HasTextExtension(const fs::path& file) {
  const std::string extension = file.extension().string();
  // The list holds the empty extension, so without the first test a bare name would count as text.
  return !extension.empty() && std::find(kTextExtensions.begin(), kTextExtensions.end(),
                                         extension) != kTextExtensions.end();
}

std::optional<std::string> Resources::ReadText(std::string_view path) const {
  std::optional<fs::path> file = FindText(path);
  if (!file) return std::nullopt;
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(*file, ec);
  // A file of exactly 16,777,216 bytes is still read. If the size cannot be told, the read goes
  // ahead and reports its own failure.
  if (!ec && size > kLargestText) {
    Log::Error("Resource " + file->string() + " is larger than 16 MB (" + std::to_string(size) +
               " bytes); not read");
    return std::nullopt;
  }
  return ReadWholeFile<std::string>(*file);
}

std::optional<std::vector<std::uint8_t>> Resources::ReadBytes(
    std::string_view path, const std::vector<std::string>& extensions) const {
  std::optional<fs::path> file = Find(path, extensions);
  if (!file) return std::nullopt;
  return ReadWholeFile<std::vector<std::uint8_t>>(*file);
}

std::shared_ptr<Texture> Resources::LoadTexture(std::string_view path) const {
  return Cached(cache->mutex, cache->textures, path, [&]() -> std::shared_ptr<Texture> {
    std::optional<fs::path> file = Find(path, kPictureExtensions);
    // The header is checked before the whole file is read, so an oversized picture costs a few
    // bytes and no decoding.
    if (!file || !FitsTheRenderer(*file)) return nullptr;
    std::optional<std::vector<std::uint8_t>> bytes =
        ReadWholeFile<std::vector<std::uint8_t>>(*file);
    if (!bytes) return nullptr;
    return Texture::FromPng(std::move(*bytes), std::string(path));
  });
}

std::shared_ptr<const PictureSheet> Resources::LoadSheet(std::string_view path) const {
  return Cached(cache->mutex, cache->sheets, path, [&]() -> std::shared_ptr<const PictureSheet> {
    std::shared_ptr<Texture> texture = LoadTexture(path);
    if (texture == nullptr) return nullptr;
    std::vector<std::shared_ptr<const Picture>> pictures;
    // The index is searched for separately from the picture, so the two may come from different
    // folders and need not match in size.
    std::optional<fs::path> indexFile = Find(path, kSheetIndexExtensions);
    if (!indexFile) {
      // A single picture is a sheet of one, named like its file.
      pictures.push_back(std::make_shared<const Picture>(
          LastSegment(path), texture, PixelRect{0, 0, texture->Width(), texture->Height()}));
    } else {
      std::string text = ReadWholeFile<std::string>(*indexFile).value_or("");
      SheetIndex index = ParseSheetIndex(text);
      for (const std::string& error : index.errors) {
        Log::Error("Picture sheet index " + indexFile->string() + ", " + error);
      }
      for (const SheetEntry& entry : index.entries) {
        const PixelRect& r = entry.rect;
        // An edge may touch the border: in a picture 64 wide, x 48 with width 16 fits, x 49 does
        // not. A bad entry is left out and the others are kept, so a sheet can end up with no
        // pictures.
        if (r.x + r.width > texture->Width() || r.y + r.height > texture->Height()) {
          Log::Error("Picture sheet index " + indexFile->string() + ": \"" + entry.name +
                     "\" lies outside the " + std::to_string(texture->Width()) + "x" +
                     std::to_string(texture->Height()) + " picture");
          continue;
        }
        pictures.push_back(std::make_shared<const Picture>(entry.name, texture, r));
      }
    }
    return std::make_shared<const PictureSheet>(std::string(path), texture, std::move(pictures));
  });
}

std::shared_ptr<const Picture> Resources::LoadPicture(std::string_view path) const {
  return Cached(cache->mutex, cache->pictures, path, [&]() -> std::shared_ptr<const Picture> {
    // "Texture/Ui/flag" is first tried as a sheet of its own, whose first picture is taken;
    // failing that, "flag" is looked up in the sheet "Texture/Ui". A sheet that exists but is
    // empty gives null without trying the second way.
    if (std::shared_ptr<const PictureSheet> sheet = LoadSheet(path)) {
      return sheet->All().empty() ? nullptr : sheet->All().front();
    }
    size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) return nullptr;
    std::shared_ptr<const PictureSheet> sheet = LoadSheet(path.substr(0, slash));
    return sheet != nullptr ? sheet->Find(path.substr(slash + 1)) : nullptr;
  });
}

std::shared_ptr<const SoundClip> Resources::LoadSound(std::string_view path) const {
  return Cached(cache->mutex, cache->sounds, path, [&]() -> std::shared_ptr<const SoundClip> {
    std::optional<fs::path> file = Find(path, kSoundExtensions);
    if (!file) return nullptr;
    std::optional<std::vector<std::uint8_t>> bytes =
        ReadWholeFile<std::vector<std::uint8_t>>(*file);
    if (!bytes) return nullptr;
    SoundFormat format = file->extension() == ".ogg" ? SoundFormat::Ogg : SoundFormat::Wav;
    std::string error;
    auto clip = SoundClip::FromBytes(std::string(path), std::move(*bytes), format, &error);
    // A null clip is not cached, so each further request reads the file and logs the error again.
    if (clip == nullptr) Log::Error("Sound " + file->string() + " cannot be read: " + error);
    return clip;
  });
}

std::shared_ptr<const FontData> Resources::LoadFont(std::string_view path) const {
  return Cached(cache->mutex, cache->fonts, path, [&]() -> std::shared_ptr<const FontData> {
    std::optional<fs::path> file = Find(path, kFontExtensions);
    if (!file) return nullptr;
    std::optional<std::vector<std::uint8_t>> bytes =
        ReadWholeFile<std::vector<std::uint8_t>>(*file);
    if (!bytes) return nullptr;
    return std::make_shared<const FontData>(std::string(path), *file, std::move(*bytes));
  });
}

}  // namespace engine

namespace engine {

// A single picture that nobody uses any more can count as three: its sheet goes first, which frees
// the picture, which frees the texture.
int Resources::UnloadUnused() { return cache->DropUnused(); }

void Resources::ReportOutside(const fs::path& file, const fs::path& target) const {
  {
    // Loaders get here with this mutex already held, plain Find calls without it; the recursive
    // mutex allows both. The inner scope gives up this lock before the line is logged.
    std::lock_guard lock(cache->mutex);
    if (!cache->reportedOutside.insert(file.string()).second) return;
  }
  Log::Error("Resource " + file.string() + " leads outside its folder" +
             (target.empty() ? std::string() : " (to " + target.string() + ")") + "; not read");
}

std::shared_ptr<void>& Resources::AreaCacheSlot(const char* key) const {
  std::lock_guard lock(cache->mutex);
  // The key is stored as a string, so it matches by text and not by address. A std::map does not
  // move its entries when others are added, and Clear leaves this map alone, so the returned
  // reference stays valid.
  return cache->areas[key];
}

}  // namespace engine
