/*
 * Parses a font's cmap table into the set of code points that have a glyph. The constructor finds
 * the table and hands each Unicode subtable to ReadSubtable, which adds to the same set, so
 * several subtables merge. The first read past the end stops the loops and ends up as text in
 * problem. Missing then checks decoded text against the set.
 */
#include "tests/support/FontCharacters.h"

#include <algorithm>

#include "engine/ui/Utf8.h"

namespace testing_support {
namespace {

struct Reader {
  const std::vector<std::uint8_t>& bytes;
  bool ok = true;

  // Reads size bytes, most significant first: 0x01 0x02 gives 0x0102. Past the end it returns 0
  // and clears ok, which stays false, so a caller can test once after several reads.
  std::uint32_t Get(std::size_t at, int size) {
    if (at + static_cast<std::size_t>(size) > bytes.size()) {
      ok = false;
      return 0;
    }
    std::uint32_t v = 0;
    for (int i = 0; i < size; ++i) v = (v << 8) | bytes[at + static_cast<std::size_t>(i)];
    return v;
  }
  std::uint16_t U16(std::size_t at) { return static_cast<std::uint16_t>(Get(at, 2)); }
  std::uint32_t U32(std::size_t at) { return Get(at, 4); }
};

bool Invisible(char32_t c) {
  return c <= 0x20 || (c >= 0x200B && c <= 0x200F) || c == 0xFEFF || (c >= 0x202A && c <= 0x202E) ||
         (c >= 0x2066 && c <= 0x2069);
}

}  // namespace

FontCharacters::FontCharacters(const std::vector<std::uint8_t>& fontFile) : bytes(fontFile) {
  Reader r{bytes};
  const std::uint16_t tables = r.U16(4);
  std::size_t cmap = 0;
  for (std::size_t i = 0; i < tables && r.ok; ++i) {
    const std::size_t record = 12 + 16 * i;
    if (r.U32(record) == 0x636D6170)  // "cmap"
      cmap = r.U32(record + 8);
  }
  if (!r.ok || cmap == 0) {
    problem = "no cmap table";
    return;
  }
  const std::uint16_t subtables = r.U16(cmap + 2);
  for (std::size_t i = 0; i < subtables && r.ok; ++i) {
    const std::size_t record = cmap + 4 + 8 * i;
    const std::uint16_t platform = r.U16(record);
    const std::uint16_t encoding = r.U16(record + 2);
    // Unicode platform, or Windows' Unicode BMP (1) and full repertoire (10) encodings.
    if (platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10)))
      ReadSubtable(cmap + r.U32(record + 4));
  }
  if (!r.ok) problem = "a cmap table that runs past the end of the file";
  if (mapped.empty() && problem.empty()) problem = "no Unicode character map";
}

void FontCharacters::ReadSubtable(std::size_t at) {
  Reader r{bytes};
  const std::uint16_t format = r.U16(at);
  if (format == 4) {
    const std::size_t segments = r.U16(at + 6) / 2;
    const std::size_t ends = at + 14;
    // The extra 2 skips a padding word after the end codes. With at 0 and 3 segments, ends is 14,
    // starts 22, deltas 28 and rangeOffsets 34.
    const std::size_t starts = ends + 2 * segments + 2;
    const std::size_t deltas = starts + 2 * segments;
    const std::size_t rangeOffsets = deltas + 2 * segments;
    for (std::size_t s = 0; s < segments && r.ok; ++s) {
      const std::uint32_t end = r.U16(ends + 2 * s);
      const std::uint32_t start = r.U16(starts + 2 * s);
      const std::uint16_t delta = r.U16(deltas + 2 * s);
      const std::size_t rangeOffsetAt = rangeOffsets + 2 * s;
      const std::uint16_t rangeOffset = r.U16(rangeOffsetAt);
      for (std::uint32_t c = start; c <= end && c != 0xFFFF && r.ok; ++c) {
        // The sum wraps at 16 bits, so a delta can lower the number: 0x41 with delta 0xFFE4 gives
        // glyph 0x25. Glyph 0 means the font has none.
        std::uint16_t glyph = static_cast<std::uint16_t>(c + delta);
        if (rangeOffset != 0) {
          // The offset counts from its own place in the file: stored at 100 with value 8, it puts
          // the fourth character's glyph at 114.
          glyph = r.U16(rangeOffsetAt + rangeOffset + 2 * (c - start));
          if (glyph != 0) glyph = static_cast<std::uint16_t>(glyph + delta);
        }
        if (glyph != 0) mapped.insert(c);
      }
    }
  } else if (format == 12) {
    const std::uint32_t groups = r.U32(at + 12);
    for (std::uint32_t g = 0; g < groups && r.ok; ++g) {
      const std::size_t group = at + 16 + 12 * std::size_t{g};
      const std::uint32_t start = r.U32(group);
      // Capped at the last Unicode code point, so a damaged end cannot make c wrap round and the
      // loop run on.
      const std::uint32_t end = std::min<std::uint32_t>(r.U32(group + 4), 0x10FFFF);
      const std::uint32_t firstGlyph = r.U32(group + 8);
      for (std::uint32_t c = start; c <= end && r.ok; ++c)
        if (firstGlyph + (c - start) != 0) mapped.insert(c);
    }
  }
  if (!r.ok) problem = "a cmap subtable that runs past the end of the file";
}

std::u32string FontCharacters::Missing(std::string_view utf8) const {
  std::u32string missing;
  for (char32_t c : engine::DecodeUtf8(utf8))
    if (!Invisible(c) && !Has(c) && missing.find(c) == std::u32string::npos) missing += c;
  return missing;
}

}  // namespace testing_support
