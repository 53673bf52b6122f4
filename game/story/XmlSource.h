#pragma once

#include <cstdint>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/base/TextLines.h"
#include "game/story/StoryProblems.h"

namespace game {

// Thrown by XmlSource when a story file cannot be read any further; the readers catch it and
// keep what they read before.
struct StoryReadStopped {};

// One story file being read: its parsed document and the author-facing reports about it,
// each naming the resource path and the line.
class XmlSource {
 public:
  XmlSource(std::string_view path, std::string_view text, StoryProblems* problems);

  // False (reported) when the text is not well-formed XML.
  bool Parse();
  pugi::xml_node Root() const { return document.document_element(); }
  const std::string& Path() const { return path; }

  int LineOf(pugi::xml_node node) const;

  // Reports a problem that stops the read: an error log line, then StoryReadStopped.
  [[noreturn]] void Fail(pugi::xml_node node, const std::string& message);
  // Records a problem the read goes on after, with an error log line naming the file and line.
  void Report(pugi::xml_node node, const std::string& message);
  // Records a problem the read goes on after. With `log` it also writes a warning log line;
  // without, the caller has already logged it in its own words.
  void Note(pugi::xml_node node, const std::string& message, bool log);

  std::string Require(pugi::xml_node element, const char* attribute);
  std::int32_t RequireInt(pugi::xml_node element, const char* attribute);
  pugi::xml_node RequireChild(pugi::xml_node element, const char* name);

  // All text inside the element, nested elements included, in document order.
  static std::string InnerText(pugi::xml_node element);

  // Reports a file that could not be found at all.
  static void ReportMissingFile(std::string_view path, StoryProblems* problems);

 private:
  void Record(int line, const std::string& message, std::optional<engine::LogLevel> level);

  std::string path;
  std::string_view text;
  engine::TextLines lines;
  StoryProblems* problems;
  pugi::xml_document document;
};

}  // namespace game
