/*
 * Turns the text of a language file into a list of entries, whose index is the position the
 * interface texts are matched by.
 */
#include "game/localisation/LanguageFile.h"

#include "game/localisation/InterfaceTexts.h"
#include "game/story/XmlSource.h"

namespace game {

std::optional<std::vector<std::string>> ReadLanguageEntries(std::string_view path,
                                                            std::string_view text) {
  XmlSource source(path, text, nullptr);
  if (!source.Parse()) return std::nullopt;
  std::vector<std::string> entries;
  for (pugi::xml_node entry : source.Root().children()) {
    // Nodes that are not elements are skipped before counting, since one in the list would shift
    // every later text.
    if (entry.type() != pugi::node_element) continue;
    if (entries.size() == kInterfaceTextCount) break;
    entries.push_back(XmlSource::InnerText(entry));
  }
  return entries;
}

std::string LanguageFilePath(std::string_view code) {
  return "XML/Language/Language" + std::string(code);
}

}  // namespace game
