/*
 * Wraps one XML text so that readers can ask for attributes, children and text and get either a
 * usable value or a located error. Parse runs first, since the lookups work on the nodes it
 * builds. Report, Note and Fail all pass through Record, which feeds the log and the optional
 * problem list; Fail then throws, which ends the read.
 */
#include "game/story/XmlSource.h"

#include "engine/base/Log.h"
#include "engine/base/Numbers.h"
#include "engine/base/XmlRead.h"

namespace game {

namespace {

// Gives "book.xml:12: message", or "book.xml: message" when the line is 0.
std::string Located(std::string_view path, int line, const std::string& message) {
  std::string located(path);
  if (line > 0) located += ":" + std::to_string(line);
  return located + ": " + message;
}

}  // namespace

// The path is copied but the text is only viewed, so the caller's buffer must outlive this object.
XmlSource::XmlSource(std::string_view path, std::string_view text, StoryProblems* problems)
    : path(path), text(text), lines(text), problems(problems) {}

bool XmlSource::Parse() {
  const std::optional<engine::XmlParseError> error = engine::ParseXml(document, text, lines);
  if (!error) return true;
  Record(error->line, "not well-formed XML (" + error->description + ")", engine::LogLevel::Error);
  return false;
}

int XmlSource::LineOf(pugi::xml_node node) const { return engine::LineOf(node, lines); }

void XmlSource::Fail(pugi::xml_node node, const std::string& message) {
  Record(LineOf(node), message, engine::LogLevel::Error);
  throw StoryReadStopped{};
}

void XmlSource::Report(pugi::xml_node node, const std::string& message) {
  Record(LineOf(node), message, engine::LogLevel::Error);
}

void XmlSource::Note(pugi::xml_node node, const std::string& message, bool log) {
  Record(LineOf(node), message, log ? std::optional(engine::LogLevel::Warning) : std::nullopt);
}

// An empty level keeps the log quiet; the problem still reaches the list if there is one.
void XmlSource::Record(int line, const std::string& message,
                       std::optional<engine::LogLevel> level) {
  if (level) engine::Log::Write(*level, Located(path, line, message));
  if (problems != nullptr) problems->Add({path, line, message});
}

// Only an absent attribute fails; one that is present but empty comes back as an empty string.
std::string XmlSource::Require(pugi::xml_node element, const char* attribute) {
  const pugi::xml_attribute found = element.attribute(attribute);
  if (!found) {
    Fail(element, std::string(element.name()) + " has no \"" + attribute + "\" attribute");
  }
  return found.value();
}

std::int32_t XmlSource::RequireInt(pugi::xml_node element, const char* attribute) {
  const std::string value = Require(element, attribute);
  int number = 0;
  if (!engine::ParseInt(value, number)) {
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
    // For text x, then a nested element holding y, then text z, the walk goes down to y, climbs
    // back out to reach z, and gives "xyz".
    if (node.first_child()) {
      node = node.first_child();
      continue;
    }
    while (node != element && !node.next_sibling()) node = node.parent();
    // Having climbed back to the element itself means its subtree is done; stepping on from there
    // would take in text of its siblings.
    if (node != element) node = node.next_sibling();
  }
  return result;
}

void XmlSource::ReportMissingFile(std::string_view path, StoryProblems* problems) {
  const std::string message = "the file is missing";
  engine::Log::Error(Located(path, 0, message));
  if (problems != nullptr) problems->Add({std::string(path), 0, message});
}

}  // namespace game
