#include "engine/storage/Resources.h"

#include "engine/storage/ResourceCache.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

const std::vector<std::string> textExtensions = {".xml",   ".txt",    ".json", ".anim",
                                                 ".scene", ".prefab", ""};
const std::vector<std::string> knownExtensions = {
    ".xml", ".txt", ".json", ".anim", ".scene", ".prefab", ".png", ".sheet",
    ".wav", ".ogg", ".ttf",  ".otf",  ""};

// A resource path stays inside its folder: no absolute path, no ".." segment, no NUL.
bool IsSafeResourcePath(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.find('\0') != std::string_view::npos) {
    return false;
  }
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    if (path.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

template <typename Container>
std::optional<Container> ReadWholeFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  Container content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return content;
}

}  // namespace

Resources::Resources() : cache(std::make_unique<Cache>()) {}
Resources::~Resources() = default;

void Resources::AddFolder(const fs::path& folder) {
  folders.push_back(folder);
  // A new top folder can change what any path resolves to.
  cache->Clear();
}

std::optional<fs::path> Resources::Find(std::string_view path,
                                        const std::vector<std::string>& extensions) const {
  if (!IsSafeResourcePath(path)) return std::nullopt;
  static const std::vector<std::string> bare = {""};
  const std::vector<std::string>& tried = extensions.empty() ? bare : extensions;
  for (auto folder = folders.rbegin(); folder != folders.rend(); ++folder) {
    for (const std::string& extension : tried) {
      fs::path candidate = *folder / (std::string(path) + extension);
      std::error_code ec;
      if (fs::is_regular_file(candidate, ec)) return candidate;
    }
  }
  return std::nullopt;
}

bool Resources::Exists(std::string_view path) const {
  return Find(path, knownExtensions).has_value();
}

std::optional<std::string> Resources::ReadText(std::string_view path) const {
  std::optional<fs::path> file = Find(path, textExtensions);
  if (!file) return std::nullopt;
  return ReadWholeFile<std::string>(*file);
}

std::optional<std::vector<std::uint8_t>> Resources::ReadBytes(
    std::string_view path, const std::vector<std::string>& extensions) const {
  std::optional<fs::path> file = Find(path, extensions);
  if (!file) return std::nullopt;
  return ReadWholeFile<std::vector<std::uint8_t>>(*file);
}

}  // namespace engine
