#pragma once

#include <optional>
#include <string>
#include <vector>

namespace testing_support {

// One line of the headless "dump": an object on screen and what it shows.
struct ShownObject {
  std::string path;
  bool button = false;
  bool buttonOn = false;  // "[button]" rather than "[button off]"
  bool input = false;
  std::optional<std::string> text;  // unquoted: "\n" is a line break again
  std::string picture;
};

// Reads the lines of a dump; log lines ("[info] ...") among them are passed over.
std::vector<ShownObject> ParseDump(const std::vector<std::string>& lines);

const ShownObject* FindShown(const std::vector<ShownObject>& screen, const std::string& path);
bool PressableOnScreen(const std::vector<ShownObject>& screen, const std::string& path);
// The text of the object at the path, or "(not shown)".
std::string TextAt(const std::vector<ShownObject>& screen, const std::string& path);
// The titles of the chapter row, in drawing order, the promotions after the chapters.
std::vector<std::string> RowTitles(const std::vector<ShownObject>& screen);

}  // namespace testing_support
