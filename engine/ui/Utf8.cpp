/*
 * Converts between UTF-8 bytes and code points, and counts, splits and trims text by code point.
 * The readers here all step through the text with DecodeCodePoint, adding the length it returns
 * until it returns 0. Malformed input therefore never stops a loop: each bad byte advances it by
 * one. AppendUtf8 is the opposite direction and works alone.
 */
#include "engine/ui/Utf8.h"

namespace engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Continuation bytes have the form 10xxxxxx.
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

std::size_t DecodeCodePoint(std::string_view utf8, std::size_t at, char32_t& codePoint) {
  if (at >= utf8.size()) return 0;
  const auto lead = static_cast<unsigned char>(utf8[at]);
  // Set up front so that each early `return 1` below reports a bad byte as U+FFFD; only a fully
  // checked sequence overwrites it.
  codePoint = kReplacement;
  if (lead < 0x80) {
    codePoint = lead;
    return 1;
  }
  std::size_t length = 0;
  char32_t value = 0;
  char32_t smallest = 0;  // below this the form is overlong
  if ((lead & 0xE0) == 0xC0) {
    length = 2;
    value = lead & 0x1F;
    smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    value = lead & 0x0F;
    smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    value = lead & 0x07;
    smallest = 0x10000;
  } else {
    return 1;
  }
  if (at + length > utf8.size()) return 1;
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(utf8[at + k]);
    if (!IsContinuation(next)) return 1;
    // Each continuation byte adds six bits: E2 82 AC starts at 0x2, becomes 0x82, then 0x20AC.
    value = (value << 6) | (next & 0x3F);
  }
  // C0 80 decodes to 0, below the smallest two-byte value 0x80, so it is refused and its two bytes
  // count as two U+FFFD.
  if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 1;
  codePoint = value;
  return length;
}

std::vector<char32_t> DecodeUtf8(std::string_view utf8) {
  std::vector<char32_t> out;
  // A code point takes at least one byte, so the byte count is an upper bound.
  out.reserve(utf8.size());
  char32_t codePoint = 0;
  for (std::size_t at = 0, n; (n = DecodeCodePoint(utf8, at, codePoint)) > 0; at += n)
    out.push_back(codePoint);
  return out;
}

void AppendUtf8(std::string& utf8, char32_t c) {
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
  if (c < 0x80) {
    utf8.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    // U+00E9 becomes C3 A9: 0xC0 | 3, then 0x80 | 0x29.
    utf8.push_back(static_cast<char>(0xC0 | (c >> 6)));
    utf8.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    utf8.push_back(static_cast<char>(0xE0 | (c >> 12)));
    utf8.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    utf8.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    utf8.push_back(static_cast<char>(0xF0 | (c >> 18)));
    utf8.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    utf8.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    utf8.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

size_t CodePointCount(std::string_view utf8) {
  size_t count = 0;
  char32_t codePoint = 0;
  for (std::size_t at = 0, n; (n = DecodeCodePoint(utf8, at, codePoint)) > 0; at += n) ++count;
  return count;
}

// Pieces keep their original bytes, malformed ones included, so joining them gives the input back.
std::vector<std::string> SplitCodePoints(std::string_view utf8) {
  std::vector<std::string> out;
  char32_t codePoint = 0;
  for (std::size_t at = 0, n; (n = DecodeCodePoint(utf8, at, codePoint)) > 0; at += n)
    out.emplace_back(utf8.substr(at, n));
  return out;
}

std::string FirstCodePoints(std::string_view utf8, size_t count) {
  std::size_t at = 0;
  char32_t codePoint = 0;
  for (size_t seen = 0; seen < count; ++seen) {
    const std::size_t n = DecodeCodePoint(utf8, at, codePoint);
    // A count past the end returns the whole text.
    if (n == 0) break;
    at += n;
  }
  return std::string(utf8.substr(0, at));
}

bool PopLastCodePoint(std::string& utf8) {
  if (utf8.empty()) return false;
  // The last whole code point, by the same decoding as everything else.
  std::size_t last = 0;
  char32_t codePoint = 0;
  // Scans from the front, so what is removed is exactly what the other functions count as one: a
  // stray trailing byte goes alone, without the letter before it.
  for (std::size_t at = 0, n; (n = DecodeCodePoint(utf8, at, codePoint)) > 0; at += n) last = at;
  utf8.erase(last);
  return true;
}

std::string WithoutControlCharacters(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  char32_t c = 0;
  for (std::size_t at = 0, n; (n = DecodeCodePoint(utf8, at, c)) > 0; at += n) {
    // C0 controls, DEL and the C1 controls U+0080..U+009F.
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) continue;
    // Copies the source bytes instead of encoding `c` again, so a malformed byte stays as it was
    // and does not turn into U+FFFD.
    out.append(utf8.substr(at, n));
  }
  return out;
}

}  // namespace engine
