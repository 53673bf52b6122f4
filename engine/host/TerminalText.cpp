/*
 * Filters text for a terminal and breaks it into rows by columns, not by letters. TerminalRows
 * sends the text through PrintableText, splits it at line breaks and gives each line to
 * RowsOfLine, which fills rows word by word. ColumnsOf and the wrapping share ColumnsOfCodePoint,
 * so a width measured by a caller agrees with the rows.
 */
#include "engine/host/TerminalText.h"

#include <algorithm>

#include "engine/ui/Utf8.h"

namespace engine {
namespace {

// Both ends belong to the range.
struct Range {
  char32_t first, last;
};

bool InRanges(char32_t c, const Range* ranges, size_t count) {
  for (size_t i = 0; i < count; ++i)
    if (c >= ranges[i].first && c <= ranges[i].last) return true;
  return false;
}

// Marks drawn on the letter before them, and characters that take no room of their own.
constexpr Range kZeroWidth[] = {
    {0x0300, 0x036F}, {0x0483, 0x0489}, {0x0591, 0x05BD}, {0x0610, 0x061A}, {0x061C, 0x061C},
    {0x064B, 0x065F}, {0x0670, 0x0670}, {0x06D6, 0x06DC}, {0x06DF, 0x06E4}, {0x06E7, 0x06E8},
    {0x06EA, 0x06ED}, {0x200B, 0x200F}, {0x202A, 0x202E}, {0x2060, 0x2064}, {0x20D0, 0x20FF},
    {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F}, {0xFEFF, 0xFEFF},
};

// The scripts a terminal draws two columns wide: Hangul, the CJK blocks, full-width forms.
constexpr Range kDoubleWidth[] = {
    {0x1100, 0x115F},   {0x2E80, 0x303E},   {0x3041, 0x33FF},   {0x3400, 0x4DBF},
    {0x4E00, 0x9FFF},   {0xA000, 0xA4CF},   {0xA960, 0xA97F},   {0xAC00, 0xD7A3},
    {0xF900, 0xFAFF},   {0xFE30, 0xFE4F},   {0xFF00, 0xFF60},   {0xFFE0, 0xFFE6},
    {0x1F300, 0x1F64F}, {0x1F900, 0x1F9FF}, {0x20000, 0x2FFFD}, {0x30000, 0x3FFFD},
};

int ColumnsOfCodePoint(char32_t c) {
  if (InRanges(c, kZeroWidth, std::size(kZeroWidth))) return 0;
  if (InRanges(c, kDoubleWidth, std::size(kDoubleWidth))) return 2;
  return 1;
}

struct Word {
  std::vector<char32_t> letters;
  int columns = 0;
};

// Encodes the letters from `from` up to, but not including, `to`.
std::string Encode(const std::vector<char32_t>& letters, size_t from, size_t to) {
  std::string out;
  for (size_t i = from; i < to; ++i) AppendUtf8(out, letters[i]);
  return out;
}

// Rows of one line (no line breaks in it).
void RowsOfLine(const std::vector<char32_t>& line, int columns, std::vector<std::string>& rows) {
  std::vector<Word> words;
  for (size_t i = 0; i < line.size();) {
    if (line[i] == U' ') {
      ++i;
      continue;
    }
    Word word;
    while (i < line.size() && line[i] != U' ') {
      word.letters.push_back(line[i]);
      word.columns += ColumnsOfCodePoint(line[i]);
      ++i;
    }
    words.push_back(std::move(word));
  }
  std::string row;
  int used = 0;
  auto endRow = [&] {
    rows.push_back(std::move(row));
    // A moved-from string has no specified content, so it is cleared before reuse.
    row.clear();
    used = 0;
  };
  for (const Word& word : words) {
    // The 1 is the blank between words. With 10 columns and 5 used, a word of 4 fits exactly (5 +
    // 1 + 4), and a word of 5 starts a new row.
    if (used > 0 && used + 1 + word.columns <= columns) {
      row += ' ';
      row += Encode(word.letters, 0, word.letters.size());
      used += 1 + word.columns;
      continue;
    }
    if (used > 0) endRow();
    // A word wider than a row is cut where the row is full.
    size_t from = 0;
    int width = 0;
    for (size_t i = 0; i < word.letters.size(); ++i) {
      const int letter = ColumnsOfCodePoint(word.letters[i]);
      // With 5 columns, three double-width letters are cut after the second, since 4 + 2 is over
      // 5. The test for width > 0 lets a wide letter stand alone on a one-column terminal instead
      // of ending an empty row before it.
      if (width > 0 && width + letter > columns) {
        row = Encode(word.letters, from, i);
        used = width;
        endRow();
        from = i;
        width = 0;
      }
      width += letter;
    }
    // The rest of the word stays open as the current row, so the next word may still join it: 12
    // single-width letters at 5 columns leave 2 used.
    row = Encode(word.letters, from, word.letters.size());
    used = width;
  }
  if (used > 0) endRow();
}

}  // namespace

int ColumnsOf(std::string_view utf8) {
  int columns = 0;
  for (char32_t c : DecodeUtf8(utf8)) columns += ColumnsOfCodePoint(c);
  return columns;
}

std::string PrintableText(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (char32_t c : DecodeUtf8(utf8)) {
    // This comes before the control check, which would otherwise drop the tab and join the words
    // around it.
    if (c == U'\t') c = U' ';
    // C0 controls but the line break, DEL and the C1 controls (U+009B starts an escape too).
    if ((c < 0x20 && c != U'\n') || (c >= 0x7F && c <= 0x9F)) continue;
    AppendUtf8(out, c);
  }
  return out;
}

std::vector<std::string> TerminalRows(std::string_view utf8, int columns) {
  columns = std::max(columns, 1);
  std::vector<std::string> rows;
  std::vector<char32_t> line;
  for (char32_t c : DecodeUtf8(PrintableText(utf8))) {
    if (c == U'\n') {
      RowsOfLine(line, columns, rows);
      line.clear();
    } else {
      line.push_back(c);
    }
  }
  // The last line has no break after it, so it is wrapped here. An empty line adds no row, so
  // "a\n\nb" takes two rows.
  RowsOfLine(line, columns, rows);
  return rows;
}

}  // namespace engine
