/*
 * Reads numbers and booleans from text strictly. The three single-number functions share one
 * template, which trims the text, converts it and accepts it only when every character was used.
 * ParseFloatList cuts its text into tokens and passes each to ParseFloat, so lists follow the same
 * rules.
 */
#include "engine/base/Numbers.h"

#include <charconv>
#include <cmath>
#include <type_traits>

#include "engine/base/Compat.h"

namespace engine {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The text without its blanks and a leading "+", or nothing when it cannot be a number: empty,
// or a second sign after the "+" (from_chars would take "+-1" as -1).
bool NumberText(std::string_view& text) {
  text = TrimBlanks(text);
  if (!text.empty() && text.front() == '+') {
    // from_chars accepts a leading minus but no plus.
    text.remove_prefix(1);
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) return false;
  }
  return !text.empty();
}

template <class T>
bool Parse(std::string_view text, T& out) {
  if (!NumberText(text)) return false;
  // Converted into a local, so that out stays untouched until every check has passed.
  T value{};
  const auto [end, error] = FromChars(text.data(), text.data() + text.size(), value);
  // The end check refuses trailing text: "12px" stops at the "p".
  if (error != std::errc() || end != text.data() + text.size()) return false;
  if constexpr (std::is_floating_point_v<T>) {
    // from_chars reads "nan" and "inf" without an error.
    if (!std::isfinite(value)) return false;
  }
  out = value;
  return true;
}

}  // namespace

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool ParseFloat(std::string_view text, float& out) { return Parse(text, out); }
bool ParseDouble(std::string_view text, double& out) { return Parse(text, out); }
bool ParseInt(std::string_view text, int& out) { return Parse(text, out); }

bool ParseFloatList(std::string_view text, std::vector<float>& out) {
  out.clear();
  text = TrimBlanks(text);
  while (!text.empty()) {
    const std::size_t end = text.find_first_of(" \t\r\n,");
    float value = 0;
    // A leading or doubled comma leaves an empty token here, which does not parse: "1,,2" fails on
    // its second pass.
    if (!ParseFloat(text.substr(0, end), value)) return false;
    out.push_back(value);
    if (end == std::string_view::npos) break;
    // The separator is kept in the rest so that a comma can be told from blanks: "1 , 2" leaves ",
    // 2", then "2".
    text = TrimBlanks(text.substr(end));
    // A comma must have a number after it.
    if (!text.empty() && text.front() == ',') {
      text = TrimBlanks(text.substr(1));
      if (text.empty()) return false;
    }
  }
  return true;
}

bool ParseBool(std::string_view text, bool& out) {
  text = TrimBlanks(text);
  if (text == "true" || text == "1") {
    out = true;
    return true;
  }
  if (text == "false" || text == "0") {
    out = false;
    return true;
  }
  return false;
}

}  // namespace engine
