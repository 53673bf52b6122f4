// How the text box formats what it shows; kept apart from the box's widgets and routines.
#include <string>

#include "game/localisation/ArabicShaper.h"
#include "game/localisation/LanguageManager.h"
#include "game/playback/TextBox.h"
#include "game/playback/TextLayout.h"
#include "game/state/GlobalVariables.h"

namespace game {

std::string TextBox::WithPlayerName(const std::string& text) {
  std::string result = text;
  const std::string marker = "****";
  // The search resumes behind the inserted name, so a name containing the marker is not expanded
  // again. With the name "Ana", "Hi ****!" is replaced at 3 and searched on from 6.
  for (size_t at = result.find(marker); at != std::string::npos;
       at = result.find(marker, at + GlobalVariables::strMyName().size())) {
    result.replace(at, marker.size(), GlobalVariables::strMyName());
  }
  return result;
}

std::string TextBox::FormatLine(const std::string& text) {
  const bool rightToLeft = ArabicShaper::IsRightToLeftLanguage(LanguageManager::chosenLanguage());
  const size_t width = rightToLeft ? 45 : 40;

  // The name goes in before wrapping so that its length counts. Shaping comes last, as it puts the
  // text in display order, while wrapping needs reading order.
  std::string result = text_layout::Wrap(WithPlayerName(text), width);
  if (rightToLeft) {
    GlobalVariables::SetTackaForArabian(result);
    result = ArabicShaper::Shape(result);
  }
  return result;
}

}  // namespace game
