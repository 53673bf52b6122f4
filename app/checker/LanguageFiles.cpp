/*
 * Finds the language files among the resources and checks one at a time. LanguageFileCodes turns
 * file names into language codes; the caller then hands each code to CheckLanguageFile, which
 * builds the resource name again from the same prefix. A file that does not parse gets only its
 * parse problems, since its entries cannot be counted.
 */
#include "app/checker/LanguageFiles.h"

#include "app/checker/ResourceFiles.h"
#include "game/localisation/InterfaceTexts.h"
#include "game/state/GlobalVariables.h"
#include "game/story/XmlSource.h"

namespace game::checker {
namespace {

constexpr std::string_view kPrefix = "Language";
constexpr int kTexts = static_cast<int>(kInterfaceTextCount);

}  // namespace

std::set<std::string> LanguageFileCodes(const engine::Resources& resources) {
  std::set<std::string> codes;
  for (const std::string& name : ListResourceFolder(resources, "XML/Language", false)) {
    // "Language" alone is what the loading scene asks for before any language is chosen.
    if (name.starts_with(kPrefix) && name.size() > kPrefix.size()) {
      // What follows the prefix is the code, leading underscore included: "Language_usa" gives
      // "_usa".
      codes.insert(name.substr(kPrefix.size()));
    }
  }
  return codes;
}

void CheckLanguageFile(const engine::Resources& resources, const std::string& code,
                       CheckReport& report) {
  const std::string resource = "XML/Language/" + std::string(kPrefix) + code;
  const std::optional<ResourceFile> read = ReadResourceFile(resources, resource);
  if (!read) return;  // listed, so only an unreadable file gets here
  report.SetFile(resource, read->file);

  StoryProblems problems;
  XmlSource source(resource, read->text, &problems);
  if (!source.Parse()) {
    report.Take(problems);
    return;
  }
  const pugi::xml_node root = source.Root();
  if (!GlobalVariables::IsLanguageCode(code)) {
    report.Add(resource, source.LineOf(root),
               "language code \"" + code + "\" is not one the game offers");
  }
  int entries = 0;
  for (pugi::xml_node entry : root.children()) {
    if (entry.type() != pugi::node_element) continue;
    // Equality rather than "greater than" reports a surplus once, at its first entry, however many
    // follow.
    if (++entries == kTexts + 1) {
      report.Add(resource, source.LineOf(entry),
                 "entries after the " + std::to_string(kTexts) + "th are ignored");
    }
  }
  if (entries < kTexts) {
    // Positions count from 0: a file with 5 entries fills positions 0 to 4, so the message names
    // position 5 as the first one left unchanged.
    report.Add(resource, source.LineOf(root),
               "has " + std::to_string(entries) + " interface texts where the game reads " +
                   std::to_string(kTexts) + "; the texts from position " + std::to_string(entries) +
                   " on stay in the language shown before");
  }
}

}  // namespace game::checker
