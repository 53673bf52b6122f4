/*
 * Puts pugixml behind the engine's own results: a failed parse becomes a line, a column and a
 * description, and an attribute lookup is paired with the parser for the wanted type.
 */
#include "engine/base/XmlRead.h"

#include "engine/base/Numbers.h"

namespace engine {
namespace {

// An attribute with an empty value is present, so it gives Bad, not Missing. The parsers passed in
// write out only on success, so a default held there survives both results.
template <class T, class Parse>
AttributeRead Read(pugi::xml_node element, const char* name, T& out, Parse parse) {
  const pugi::xml_attribute attribute = element.attribute(name);
  if (!attribute) return AttributeRead::Missing;
  return parse(attribute.value(), out) ? AttributeRead::Read : AttributeRead::Bad;
}

}  // namespace

std::optional<XmlParseError> ParseXml(pugi::xml_document& document, std::string_view text,
                                      const TextLines& lines, pugi::xml_encoding encoding) {
  // load_buffer works on its own copy, so the document does not need the text afterwards.
  const pugi::xml_parse_result result =
      document.load_buffer(text.data(), text.size(), pugi::parse_default, encoding);
  if (result) return std::nullopt;
  return XmlParseError{lines.LineAt(result.offset), lines.ColumnAt(result.offset),
                       result.description()};
}

AttributeRead ReadAttribute(pugi::xml_node element, const char* name, float& out) {
  return Read(element, name, out, ParseFloat);
}

AttributeRead ReadAttribute(pugi::xml_node element, const char* name, int& out) {
  return Read(element, name, out, ParseInt);
}

AttributeRead ReadAttribute(pugi::xml_node element, const char* name, bool& out) {
  return Read(element, name, out, ParseBool);
}

}  // namespace engine
