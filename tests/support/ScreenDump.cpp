/*
 * Turns the text lines of a screen dump into records that tests look up by path. Each kept line is
 * a path followed by bracketed marks, which one cursor reads from left to right; the lookups then
 * walk the resulting vector in dump order. FindShown returns a pointer into that vector, so the
 * vector must outlive the pointer and stay unchanged.
 */
#include "tests/support/ScreenDump.h"

namespace testing_support {
namespace {

// Reads a quoted text starting at s[i] == '"'; i ends after the closing quote.
std::string Unquote(const std::string& s, size_t& i) {
  std::string out;
  // A backslash takes the next character with it, so \" does not end the text.
  for (++i; i < s.size() && s[i] != '"'; ++i) {
    if (s[i] == '\\' && i + 1 < s.size()) {
      ++i;
      out += s[i] == 'n' ? '\n' : s[i] == 't' ? '\t' : s[i];
    } else {
      out += s[i];
    }
  }
  ++i;
  return out;
}

}  // namespace

std::vector<ShownObject> ParseDump(const std::vector<std::string>& lines) {
  std::vector<ShownObject> screen;
  for (const std::string& line : lines) {
    size_t start = line.find_first_not_of(' ');
    if (start == std::string::npos || line[start] == '[') continue;
    // The path runs to the first " [", so it may hold single spaces.
    size_t end = line.find(" [", start);
    if (end == std::string::npos) continue;
    ShownObject shown;
    shown.path = line.substr(start, end - start);
    size_t i = end;
    while (i < line.size()) {
      // Each mark must begin with " [" right here; anything else ends the line's marks, and what
      // was read so far is kept.
      if (line.compare(i, 2, " [") != 0) break;
      i += 2;
      if (line.compare(i, 7, "button]") == 0) {
        shown.button = shown.buttonOn = true;
        i += 7;
      } else if (line.compare(i, 11, "button off]") == 0) {
        shown.button = true;
        i += 11;
      } else if (line.compare(i, 6, "input]") == 0 || line.compare(i, 14, "input focused]") == 0) {
        shown.input = true;
        i = line.find(']', i) + 1;
      } else if (line.compare(i, 6, "text \"") == 0) {
        // Skips the five characters of "text " and lands on the opening quote, where Unquote
        // starts.
        i += 5;
        shown.text = Unquote(line, i);
        ++i;  // the closing bracket
      } else if (line.compare(i, 8, "picture ") == 0) {
        size_t close = line.find(']', i);
        shown.picture = line.substr(i + 8, close - i - 8);
        i = close + 1;
      } else {
        break;
      }
    }
    screen.push_back(std::move(shown));
  }
  return screen;
}

const ShownObject* FindShown(const std::vector<ShownObject>& screen, const std::string& path) {
  for (const ShownObject& shown : screen)
    if (shown.path == path) return &shown;
  return nullptr;
}

bool PressableOnScreen(const std::vector<ShownObject>& screen, const std::string& path) {
  const ShownObject* shown = FindShown(screen, path);
  return shown != nullptr && shown->buttonOn;
}

std::string TextAt(const std::vector<ShownObject>& screen, const std::string& path) {
  const ShownObject* shown = FindShown(screen, path);
  // An object without text answers like a missing one; an empty text is still returned as "".
  return shown && shown->text ? *shown->text : "(not shown)";
}

std::vector<std::string> RowTitles(const std::vector<ShownObject>& screen) {
  std::vector<std::string> titles;
  for (const ShownObject& shown : screen)
    if (shown.text && shown.path.find("ChapterScroll/Scroll/") != std::string::npos &&
        shown.path.ends_with("/Chapter/Text"))
      titles.push_back(*shown.text);
  return titles;
}

}  // namespace testing_support
