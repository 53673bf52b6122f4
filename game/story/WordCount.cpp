#include <array>
#include <cstring>
#include <string>

#include "game/story/Parser.h"

namespace game {

namespace {

struct Dropped {
  std::string_view from;
  std::string_view to;
  std::size_t anchor;  // position of the pattern's least common character, searched for first
};

// Where `pattern.from` first occurs at or after `start`, or npos. Most patterns begin with a
// blank, which is everywhere, so the search runs on a rarer character of the pattern.
std::size_t FindFrom(const std::string& text, const Dropped& pattern, std::size_t start) {
  const std::string_view from = pattern.from;
  if (text.size() < from.size() || start > text.size() - from.size()) return std::string::npos;
  const char anchor = from[pattern.anchor];
  const char* const begin = text.data();
  const char* const end = begin + text.size() - (from.size() - 1 - pattern.anchor);
  const char* next = begin + start + pattern.anchor;
  while (next < end) {
    const void* found = std::memchr(next, anchor, static_cast<std::size_t>(end - next));
    if (found == nullptr) break;
    const char* candidate = static_cast<const char*>(found) - pattern.anchor;
    if (std::memcmp(candidate, from.data(), from.size()) == 0) {
      return static_cast<std::size_t>(candidate - begin);
    }
    next = static_cast<const char*>(found) + 1;
  }
  return std::string::npos;
}

// Replaces every occurrence, left to right, without looking again at what was put in.
void ReplaceAll(std::string& text, const Dropped& pattern, std::string& spare) {
  std::size_t match = FindFrom(text, pattern, 0);
  if (match == std::string::npos) return;
  spare.clear();
  std::size_t copied = 0;
  while (match != std::string::npos) {
    spare.append(text, copied, match - copied);
    spare.append(pattern.to);
    copied = match + pattern.from.size();
    match = FindFrom(text, pattern, copied);
  }
  spare.append(text, copied);
  text.swap(spare);
}

}  // namespace

int Parser::CountWords(std::string_view line) {
  // Small words, punctuation runs, the name marker and the main characters' names do not
  // count as words. The replacements run in this order.
  static constexpr Dropped kDropped[] = {
      {" a ", " ", 1},      {" the ", " ", 2},  {" -", "", 1},         {"... ", "", 0},
      {" ...", "", 1},      {" ****", "", 1},   {"**** ", "", 0},      {"##", "", 0},
      {"#", "", 0},         {"  ", " ", 0},     {" Anna's", "", 5},    {" Anna", "", 1},
      {" Steven's", "", 7}, {" Steven", "", 1}, {" Michael's", "", 8}, {" Michael", "", 1}};
  // Replacements only ever remove characters, so a pattern with a character the line lacks
  // can be passed over.
  std::array<bool, 256> present{};
  for (char c : line) present[static_cast<unsigned char>(c)] = true;
  std::string text(line);
  std::string spare;
  for (const Dropped& pattern : kDropped) {
    bool possible = true;
    for (char c : pattern.from) possible = possible && present[static_cast<unsigned char>(c)];
    if (possible) ReplaceAll(text, pattern, spare);
  }
  int pieces = 1;
  for (char c : text) {
    if (c == ' ') ++pieces;
  }
  return pieces;
}

}  // namespace game
