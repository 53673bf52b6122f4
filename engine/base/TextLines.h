#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace engine {

// Line and column numbers of byte offsets into one text, for reports that name a place in a
// file (parsers such as pugixml give offsets). The line breaks are found on first use, so
// numbering every element of a file stays linear in its size. The text must outlive this.
class TextLines {
 public:
  explicit TextLines(std::string_view text) : text(text) {}

  // From 1; 0 for a negative offset, which stands for no place.
  int LineAt(std::ptrdiff_t offset) const;
  // From 1, counted in bytes; 0 for a negative offset.
  int ColumnAt(std::ptrdiff_t offset) const;

 private:
  const std::vector<std::size_t>& Breaks() const;

  std::string_view text;
  mutable std::vector<std::size_t> breaks;  // offsets of the '\n's
  mutable bool breaksFound = false;
};

}  // namespace engine
