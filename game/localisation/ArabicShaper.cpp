/*
 * Turns right-to-left text from logical into visual order, with its Arabic letters already joined.
 * Shape splits the text at line breaks and gives each line to ShapeLine, which applies the
 * options, runs FriBidi and encodes the result as UTF-8 again.
 */
#include "game/localisation/ArabicShaper.h"

#include <fribidi.h>

#include <vector>

#include "engine/ui/Utf8.h"

namespace game {
namespace {

// Vowel and Quranic marks drawn above or below a letter.
bool IsDiacritic(FriBidiChar c) {
  return (c >= 0x0610 && c <= 0x061A) || (c >= 0x064B && c <= 0x065F) || c == 0x0670 ||
         (c >= 0x06D6 && c <= 0x06DC) || (c >= 0x06DF && c <= 0x06E4) || c == 0x06E7 ||
         c == 0x06E8 || (c >= 0x06EA && c <= 0x06ED);
}

std::string ShapeLine(const std::string& line, ArabicShaper::Options options) {
  std::vector<FriBidiChar> logical;
  for (char32_t decoded : engine::DecodeUtf8(line)) {
    FriBidiChar c = decoded;
    if (!options.showDiacritics && IsDiacritic(c)) continue;
    // The digit's value is added to the code of the Arabic-Indic zero, so '7' becomes 0x0667.
    if (options.easternDigits && c >= '0' && c <= '9') c = 0x0660 + (c - '0');
    logical.push_back(c);
  }
  if (logical.empty()) return {};

  std::vector<FriBidiChar> visual(logical.size() + 1);
  FriBidiParType base = FRIBIDI_PAR_RTL;
  // log2vis joins Arabic letters into presentation forms (and ligatures) and reorders.
  if (!fribidi_log2vis(logical.data(), static_cast<FriBidiStrIndex>(logical.size()), &base,
                       visual.data(), nullptr, nullptr, nullptr)) {
    // On failure the line comes back as it was passed in, without the options applied.
    return line;
  }
  visual.resize(logical.size());
  // Ligatures (lam-alef) leave zero-width fillers behind; drop them.
  std::string shown;
  shown.reserve(line.size());
  for (FriBidiChar c : visual)
    if (c != 0xFEFF && c != 0x200B) engine::AppendUtf8(shown, c);
  return shown;
}

}  // namespace

std::string ArabicShaper::Shape(const std::string& utf8, Options options) {
  std::string out;
  out.reserve(utf8.size());
  size_t start = 0;
  while (true) {
    // Lines are reordered one at a time so that they keep their order from top to bottom. A text
    // ending in a line break yields an empty last line, so the break is kept.
    size_t end = utf8.find('\n', start);
    out += ShapeLine(utf8.substr(start, end == std::string::npos ? std::string::npos : end - start),
                     options);
    if (end == std::string::npos) break;
    out += '\n';
    start = end + 1;
  }
  return out;
}

bool ArabicShaper::IsRightToLeftLanguage(const std::string& code) {
  return code == "_ar" || code == "_ir";
}

}  // namespace game
