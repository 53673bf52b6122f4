/*
 * Measures a text against the speech box before it is ever shown. The text gets a long player
 * name, is wrapped at the row width of its language and split into rows; FitInSpeechBox returns
 * the measurements and SpeechBoxProblem words the first one that fails.
 */
#include "app/checker/SpeechBox.h"

#include <string_view>

#include "game/localisation/ArabicShaper.h"
#include "game/playback/TextLayout.h"

namespace game::checker {
namespace {

// "****" becomes the player's name; a long name shows whether the line still fits.
constexpr std::string_view kLongPlayerName = "Maximilianne";

std::string WithPlayerName(std::string text) {
  const std::string marker = "****";
  const std::string name(kLongPlayerName);
  for (auto at = text.find(marker); at != std::string::npos;
       at = text.find(marker, at + name.size())) {
    text.replace(at, marker.size(), name);
  }
  return text;
}

}  // namespace

SpeechBoxFit FitInSpeechBox(const std::string& text, const std::string& language) {
  SpeechBoxFit fit;
  fit.width = ArabicShaper::IsRightToLeftLanguage(language) ? 45 : 40;
  const std::string wrapped =
      text_layout::Wrap(WithPlayerName(text), static_cast<std::size_t>(fit.width));
  const std::vector<std::string> rows = text_layout::SplitLines(wrapped);
  fit.rows = static_cast<int>(rows.size());
  for (std::string row : rows) {
    // The blank after a row's last word takes no room.
    while (!row.empty() && row.back() == ' ') row.pop_back();
    // Exactly the full width still fits; wrapping has left a row wider than that only where it
    // could not break it.
    if (text_layout::CharacterCount(row) > static_cast<std::size_t>(fit.width)) {
      fit.wordTooWide = true;
    }
  }
  return fit;
}

std::optional<std::string> SpeechBoxProblem(const std::string& text, const std::string& language,
                                            int rows) {
  const SpeechBoxFit fit = FitInSpeechBox(text, language);
  // The bracket stays open here, because each message closes it with its own ending.
  const std::string wrap = " (wrapped at " + std::to_string(fit.width) + " characters";
  // Too many rows comes first, so a text that also has an overwide word gets only this message.
  // Four rows for a spoken line, which has three, is reported; three are not.
  if (fit.rows > rows) {
    return "too long for the speech box: " + std::to_string(fit.rows) + " rows where " +
           std::to_string(rows) + " fit" + wrap + ", with a " +
           std::to_string(kLongPlayerName.size()) + "-letter name for ****)";
  }
  if (fit.wordTooWide) {
    return "a word is wider than the speech box" + wrap + " a row)";
  }
  return std::nullopt;
}

}  // namespace game::checker
