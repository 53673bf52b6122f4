#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// A font file as data: the drawing backend makes its typeface from the bytes.
class FontData {
 public:
  FontData(std::string name, std::filesystem::path path, std::vector<std::uint8_t> bytes)
      : name(std::move(name)), path(std::move(path)), bytes(std::move(bytes)) {}

  const std::string& Name() const { return name; }            // the resource path
  const std::filesystem::path& Path() const { return path; }  // the file it was read from
  const std::vector<std::uint8_t>& Bytes() const { return bytes; }

 private:
  std::string name;
  std::filesystem::path path;
  std::vector<std::uint8_t> bytes;
};

}  // namespace engine
