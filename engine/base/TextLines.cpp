/*
 * Finds line and column numbers by binary search over the offsets of the line breaks.
 */
#include "engine/base/TextLines.h"

#include <algorithm>

namespace engine {

const std::vector<std::size_t>& TextLines::Breaks() const {
  // A flag rather than an empty list marks the search as done, so a text without breaks is scanned
  // once.
  if (!breaksFound) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '\n') breaks.push_back(i);
    }
    breaksFound = true;
  }
  return breaks;
}

int TextLines::LineAt(std::ptrdiff_t offset) const {
  if (offset < 0) return 0;
  const std::vector<std::size_t>& all = Breaks();
  const auto before = std::lower_bound(all.begin(), all.end(), static_cast<std::size_t>(offset));
  return 1 + static_cast<int>(before - all.begin());
}

int TextLines::ColumnAt(std::ptrdiff_t offset) const {
  if (offset < 0) return 0;
  const std::vector<std::size_t>& all = Breaks();
  const auto at = static_cast<std::size_t>(offset);
  const auto before = std::lower_bound(all.begin(), all.end(), at);
  const std::size_t lineStart = before == all.begin() ? 0 : *(before - 1) + 1;
  return 1 + static_cast<int>(at - lineStart);
}

}  // namespace engine
