#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The entries of a language file in document order: the root's child elements, whatever their
// names, each as its whole text content with the XML escapes decoded. At most as many as there
// are interface texts; later entries are ignored. Nothing (with an error log line naming the
// file and the line) when the text is not a well-formed XML document.
std::optional<std::vector<std::string>> ReadLanguageEntries(std::string_view path,
                                                            std::string_view text);

// The resource a language's texts are read from: "XML/Language/Language" + code.
std::string LanguageFilePath(std::string_view code);

}  // namespace game
