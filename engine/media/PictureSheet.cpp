/*
 * Reads the text index of a picture sheet line by line into named rectangles, and finds a sheet's
 * pictures by name. A bad line becomes an error message and reading goes on with the next.
 */
#include "engine/media/PictureSheet.h"

#include "engine/base/Numbers.h"

namespace engine {

namespace {

std::string_view Trim(std::string_view text) {
  const char* space = " \t\r";
  size_t first = text.find_first_not_of(space);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(space) - first + 1);
}

// Takes the last whitespace-separated number off the end of *text.
bool TakeLastNumber(std::string_view* text, int* number) {
  std::string_view rest = Trim(*text);
  size_t space = rest.find_last_of(" \t");
  // Something must be left in front of the number, so "10 20 30 40" fails at the 10 for want of a
  // name.
  if (space == std::string_view::npos) return false;
  if (!ParseInt(rest.substr(space + 1), *number)) return false;
  *text = rest.substr(0, space);
  return true;
}

}  // namespace

SheetIndex ParseSheetIndex(std::string_view text) {
  SheetIndex index;
  int lineNumber = 0;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = Trim(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // Blank and comment lines count too, so the number in an error matches the text.
    ++lineNumber;
    if (line.empty() || line.front() == '#') continue;

    PixelRect rect;
    std::string_view name = line;
    // Numbers come off the end, hence height first: "Level 2 4 8 16 32" gives height 32, width 16,
    // y 8, x 4 and the name "Level 2".
    bool numbers = TakeLastNumber(&name, &rect.height) && TakeLastNumber(&name, &rect.width) &&
                   TakeLastNumber(&name, &rect.y) && TakeLastNumber(&name, &rect.x);
    name = Trim(name);
    std::string where = "line " + std::to_string(lineNumber) + ": ";
    if (!numbers || name.empty()) {
      index.errors.push_back(where + "expected \"name x y width height\"");
    } else if (rect.x < 0 || rect.y < 0 || rect.width <= 0 || rect.height <= 0) {
      index.errors.push_back(where + "\"" + std::string(name) +
                             "\" has a negative or empty rectangle");
    } else {
      index.entries.push_back(SheetEntry{std::string(name), rect});
    }
  }
  return index;
}

std::shared_ptr<const Picture> PictureSheet::Find(std::string_view name) const {
  for (const auto& picture : pictures) {
    if (picture->Name() == name) return picture;
  }
  return nullptr;
}

}  // namespace engine
