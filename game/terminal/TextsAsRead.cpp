#include "game/terminal/TextsAsRead.h"

#include <algorithm>
#include <vector>

#include "engine/core/World.h"
#include "engine/host/TextScreen.h"
#include "game/localisation/ArabicShaper.h"
#include "game/localisation/LanguageManager.h"
#include "game/localisation/TextFit.h"

namespace game {

std::string InterfaceTextAsRead(engine::World& world, const std::string& shown) {
  const auto& texts = world.State().Get<LanguageManager::Values>();
  if (!ArabicShaper::IsRightToLeftLanguage(texts.chosenLanguage)) return shown;
  // A message broken into lines to fit its widget reads as the one line it was.
  const std::string unbroken =
      shown.find('\n') == std::string::npos ? shown : JoinBrokenLines(shown, true);
  std::vector<std::size_t> shaped;
  for (std::size_t k = 0; k < texts.texts.size(); ++k) {
    if (texts.texts[k] == shown || texts.texts[k] == unbroken) return texts.readTexts[k];
    if (!texts.texts[k].empty() && texts.texts[k] != texts.readTexts[k]) shaped.push_back(k);
  }
  // The longest first, so that a text inside a longer one is not taken for it.
  std::sort(shaped.begin(), shaped.end(), [&](std::size_t a, std::size_t b) {
    return texts.texts[a].size() > texts.texts[b].size();
  });
  std::string read = shown;
  for (std::size_t k : shaped) {
    const std::string& from = texts.texts[k];
    for (size_t at = read.find(from); at != std::string::npos;
         at = read.find(from, at + texts.readTexts[k].size()))
      read.replace(at, from.size(), texts.readTexts[k]);
  }
  return read;
}

void PutInterfaceTextsAsRead(engine::World& world, engine::TextScreen& screen) {
  for (engine::TextPassage& passage : screen.passages)
    passage.text = InterfaceTextAsRead(world, passage.text);
  for (engine::TextChoice& choice : screen.choices)
    choice.label = InterfaceTextAsRead(world, choice.label);
}

}  // namespace game
