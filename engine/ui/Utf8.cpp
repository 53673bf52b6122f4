#include "engine/ui/Utf8.h"

namespace engine {
namespace {
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }
}  // namespace

size_t CodePointCount(std::string_view utf8) {
  size_t n = 0;
  for (unsigned char c : utf8)
    if (!IsContinuation(c)) ++n;
  return n;
}

std::string FirstCodePoints(std::string_view utf8, size_t count) {
  size_t seen = 0;
  for (size_t i = 0; i < utf8.size(); ++i) {
    if (IsContinuation(static_cast<unsigned char>(utf8[i]))) continue;
    if (seen == count) return std::string(utf8.substr(0, i));
    ++seen;
  }
  return std::string(utf8);
}

bool PopLastCodePoint(std::string& utf8) {
  if (utf8.empty()) return false;
  size_t i = utf8.size() - 1;
  while (i > 0 && IsContinuation(static_cast<unsigned char>(utf8[i]))) --i;
  utf8.erase(i);
  return true;
}

std::string WithoutControlCharacters(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x20 || c == 0x7F) continue;
    // C1 controls arrive as U+0080..U+009F, encoded C2 80..C2 9F.
    if (c == 0xC2 && i + 1 < utf8.size()) {
      unsigned char next = static_cast<unsigned char>(utf8[i + 1]);
      if (next >= 0x80 && next <= 0x9F) {
        ++i;
        continue;
      }
    }
    out.push_back(static_cast<char>(c));
  }
  return out;
}

}  // namespace engine
