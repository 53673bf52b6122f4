/*
 * Splits one script line into a verb and its arguments, and prepares text for printing back.
 * ParseCommandLine cuts the comment, trims, takes the verb and then scans the rest into words; a
 * quoting mistake is reported in the result's error, not by nullopt. Quote writes the escapes that
 * the scan undoes, while EchoText shortens text for messages.
 */
#include "engine/host/CommandLine.h"

#include "engine/base/Log.h"
#include "engine/ui/Utf8.h"

namespace engine {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

std::optional<CommandLine> ParseCommandLine(std::string_view line) {
  // Cut the comment first; quotes protect a "#".
  bool inQuotes = false;
  for (size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    // A backslash in quotes hides the next character, so \" does not end the quoted part and a
    // later "#" stays text.
    if (inQuotes && c == '\\' && i + 1 < line.size()) {
      ++i;
    } else if (c == '"') {
      inQuotes = !inQuotes;
    } else if (c == '#' && !inQuotes && (i == 0 || IsBlank(line[i - 1]))) {
      line = line.substr(0, i);
      break;
    }
  }
  line = Trim(line);
  if (line.empty()) return std::nullopt;

  CommandLine command;
  size_t verbEnd = 0;
  while (verbEnd < line.size() && !IsBlank(line[verbEnd])) ++verbEnd;
  command.verb = line.substr(0, verbEnd);
  command.rest = Trim(line.substr(verbEnd));

  std::string_view s = command.rest;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && IsBlank(s[i])) ++i;
    if (i == s.size()) break;
    std::string word;
    if (s[i] == '"') {
      // No word is stored yet, so this is the first argument, even if it is the empty "".
      if (command.words.empty()) command.firstQuoted = true;
      ++i;
      bool closed = false;
      while (i < s.size()) {
        char c = s[i++];
        if (c == '\\' && i < s.size()) {
          char escaped = s[i++];
          word += escaped == 'n' ? '\n' : escaped == 't' ? '\t' : escaped;
        } else if (c == '"') {
          closed = true;
          break;
        } else {
          word += c;
        }
      }
      // The unfinished word is still stored, so error has to be checked before words is used.
      if (!closed) command.error = "missing closing quote";
    } else {
      while (i < s.size() && !IsBlank(s[i])) word += s[i++];
    }
    command.words.push_back(std::move(word));
  }
  return command;
}

std::string EchoText(std::string_view text) {
  const std::string start = FirstCodePoints(text, kEchoedCharacters);
  // Equal sizes mean nothing was cut, so no dots are added.
  if (start.size() == text.size()) return EscapeControlCharacters(text);
  return EscapeControlCharacters(start) + "...";
}

std::string Quote(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else {
      if (c == '"' || c == '\\') out += '\\';
      out += c;
    }
  }
  return out + "\"";
}

}  // namespace engine
