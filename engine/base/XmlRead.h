#pragma once

#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>

#include "engine/base/TextLines.h"

namespace engine {

// Where and why a text is not well-formed XML.
struct XmlParseError {
  int line = 0;
  int column = 0;
  std::string description;
};

// Parses the text into the document with pugixml's default options; `lines` are the text's.
// Nothing when the text is well-formed XML.
std::optional<XmlParseError> ParseXml(pugi::xml_document& document, std::string_view text,
                                      const TextLines& lines,
                                      pugi::xml_encoding encoding = pugi::encoding_auto);

// The line of a node in the text it was parsed from; 0 when it has no place there.
inline int LineOf(pugi::xml_node node, const TextLines& lines) {
  return lines.LineAt(node.offset_debug());
}

// An attribute read as a value by the rules of Numbers.h: absent, present but not of that
// kind (the value is left as it was), or read.
enum class AttributeRead { Missing, Bad, Read };

AttributeRead ReadAttribute(pugi::xml_node element, const char* name, float& out);
AttributeRead ReadAttribute(pugi::xml_node element, const char* name, int& out);
AttributeRead ReadAttribute(pugi::xml_node element, const char* name, bool& out);

}  // namespace engine
