#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace testing_support {

// The characters a TrueType or OpenType font has glyphs for, as its character map (the cmap
// table's Unicode subtables, formats 4 and 12) says: what a text drawn in that font can show
// without falling back to another font or to empty boxes.
class FontCharacters {
 public:
  // Empty, with `problem` saying why, when the bytes are no font with a Unicode map.
  explicit FontCharacters(const std::vector<std::uint8_t>& fontFile);

  bool Has(char32_t c) const { return mapped.contains(c); }
  std::size_t Count() const { return mapped.size(); }
  // The letters of the UTF-8 text the font lacks, each once, in text order; blanks, line
  // breaks and the invisible joining and direction marks need no glyph and are not counted.
  std::u32string Missing(std::string_view utf8) const;

  std::string problem;

 private:
  void ReadSubtable(std::size_t offset);
  std::unordered_set<char32_t> mapped;
  const std::vector<std::uint8_t>& bytes;
};

}  // namespace testing_support
