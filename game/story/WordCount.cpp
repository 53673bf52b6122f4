#include <string>

#include "game/story/Parser.h"

namespace game {

namespace {

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  std::size_t position = text.find(from);
  while (position != std::string::npos) {
    text.replace(position, from.size(), to);
    position = text.find(from, position + to.size());
  }
}

}  // namespace

int Parser::CountWords(std::string_view line) {
  // Small words, punctuation runs, the name marker and the main characters' names do not
  // count as words.
  static constexpr std::pair<std::string_view, std::string_view> kDropped[] = {
      {" a ", " "},      {" the ", " "},    {" -", ""},         {"... ", ""},
      {" ...", ""},      {" ****", ""},     {"**** ", ""},      {"##", ""},
      {"#", ""},         {"  ", " "},       {" Anna's", ""},    {" Anna", ""},
      {" Steven's", ""}, {" Steven", ""},   {" Michael's", ""}, {" Michael", ""}};
  std::string text(line);
  for (const auto& [from, to] : kDropped) ReplaceAll(text, from, to);
  int pieces = 1;
  for (char c : text) {
    if (c == ' ') ++pieces;
  }
  return pieces;
}

}  // namespace game
