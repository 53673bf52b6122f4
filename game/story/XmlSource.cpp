#include "game/story/XmlSource.h"

#include <algorithm>
#include <charconv>

#include "engine/base/Log.h"

namespace game {

namespace {

int LineAtOffset(std::string_view text, std::ptrdiff_t offset) {
  if (offset < 0) return 0;
  const auto end = text.begin() + std::min<std::ptrdiff_t>(offset, std::ssize(text));
  return 1 + static_cast<int>(std::count(text.begin(), end, '\n'));
}

std::string Located(std::string_view path, int line, const std::string& message) {
  std::string located(path);
  if (line > 0) located += ":" + std::to_string(line);
  return located + ": " + message;
}

}  // namespace

XmlSource::XmlSource(std::string_view path, std::string_view text, StoryProblems* problems)
    : path(path), text(text), problems(problems) {}

bool XmlSource::Parse() {
  const pugi::xml_parse_result result =
      document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_auto);
  if (result) return true;
  Record(LineAtOffset(text, result.offset),
         std::string("not well-formed XML (") + result.description() + ")",
         engine::LogLevel::Error);
  return false;
}

int XmlSource::LineOf(pugi::xml_node node) const {
  const std::ptrdiff_t offset = node.offset_debug();
  if (offset < 0) return 0;
  if (!lineBreaksFound) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '\n') lineBreaks.push_back(i);
    }
    lineBreaksFound = true;
  }
  const auto before =
      std::lower_bound(lineBreaks.begin(), lineBreaks.end(), static_cast<std::size_t>(offset));
  return 1 + static_cast<int>(before - lineBreaks.begin());
}

void XmlSource::Fail(pugi::xml_node node, const std::string& message) {
  Record(LineOf(node), message, engine::LogLevel::Error);
  throw StoryReadStopped{};
}

void XmlSource::Note(pugi::xml_node node, const std::string& message, bool log) {
  Record(LineOf(node), message, log ? std::optional(engine::LogLevel::Warning) : std::nullopt);
}

void XmlSource::Record(int line, const std::string& message,
                       std::optional<engine::LogLevel> level) {
  if (level) engine::Log::Write(*level, Located(path, line, message));
  if (problems != nullptr) problems->Add({path, line, message});
}

std::string XmlSource::Require(pugi::xml_node element, const char* attribute) {
  const pugi::xml_attribute found = element.attribute(attribute);
  if (!found) {
    Fail(element, std::string(element.name()) + " has no \"" + attribute + "\" attribute");
  }
  return found.value();
}

std::int32_t XmlSource::RequireInt(pugi::xml_node element, const char* attribute) {
  const std::string value = Require(element, attribute);
  std::int32_t number = 0;
  if (!ParseInt(value, number)) {
    Fail(element, std::string("\"") + attribute + "\" of " + element.name() +
                      " is not an integer: \"" + value + "\"");
  }
  return number;
}

pugi::xml_node XmlSource::RequireChild(pugi::xml_node element, const char* name) {
  const pugi::xml_node child = element.child(name);
  if (!child) Fail(element, std::string(element.name()) + " has no " + name + " element");
  return child;
}

std::string XmlSource::InnerText(pugi::xml_node element) {
  // Walked without recursion, so deeply nested input cannot exhaust the stack.
  std::string result;
  pugi::xml_node node = element.first_child();
  while (node && node != element) {
    if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) {
      result += node.value();
    }
    if (node.first_child()) {
      node = node.first_child();
      continue;
    }
    while (node != element && !node.next_sibling()) node = node.parent();
    if (node != element) node = node.next_sibling();
  }
  return result;
}

bool XmlSource::ParseInt(std::string_view text, std::int32_t& value) {
  const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) return false;
  }
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc{} && end == text.data() + text.size();
}

void XmlSource::ReportMissingFile(std::string_view path, StoryProblems* problems) {
  const std::string message = "the file is missing";
  engine::Log::Error(Located(path, 0, message));
  if (problems != nullptr) problems->Add({std::string(path), 0, message});
}

}  // namespace game
