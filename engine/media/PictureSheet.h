#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/media/Picture.h"

namespace engine {

// One line of a sheet index: "name x y width height".
struct SheetEntry {
  std::string name;
  PixelRect rect;
  bool operator==(const SheetEntry&) const = default;
};

struct SheetIndex {
  std::vector<SheetEntry> entries;  // in packed order
  std::vector<std::string> errors;  // "line N: ..." for every line that was skipped
};

// Reads a sheet index: one sub-picture per line, `name x y width height` in pixels from the
// top-left corner, in packed order. Blank lines and lines starting with '#' are skipped. The
// name is everything before the four numbers, so it may hold spaces.
SheetIndex ParseSheetIndex(std::string_view text);

// A texture with named sub-pictures in their packed order.
class PictureSheet {
 public:
  PictureSheet(std::string path, std::shared_ptr<Texture> texture,
               std::vector<std::shared_ptr<const Picture>> pictures)
      : path(std::move(path)), texture(std::move(texture)), pictures(std::move(pictures)) {}

  const std::string& Path() const { return path; }
  const std::shared_ptr<Texture>& GetTexture() const { return texture; }
  // Every sub-picture in packed order.
  const std::vector<std::shared_ptr<const Picture>>& All() const { return pictures; }
  // The first sub-picture of that name, or empty.
  std::shared_ptr<const Picture> Find(std::string_view name) const;

 private:
  std::string path;
  std::shared_ptr<Texture> texture;
  std::vector<std::shared_ptr<const Picture>> pictures;
};

}  // namespace engine
