#include "game/localisation/LanguageManager.h"

#include <optional>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/storage/Resources.h"
#include "game/localisation/ArabicShaper.h"
#include "game/localisation/LanguageFile.h"

namespace game {

LanguageManager::Values& LanguageManager::Current() {
  return engine::World::Current().State().Get<Values>();
}

LanguageManager::Texts LanguageManager::EnglishTexts() {
  Texts texts;
  for (const InterfaceText& text : kInterfaceTexts)
    texts[static_cast<std::size_t>(text.position)] = std::string(text.english);
  return texts;
}

void LanguageManager::RefreshTexts() { RefreshTexts(engine::World::Current()); }

void LanguageManager::RefreshTexts(engine::World& world) {
  Values& values = world.State().Get<Values>();
  const engine::Resources* resources = world.GetResources();
  if (resources == nullptr) return;
  const std::string path = LanguageFilePath(values.chosenLanguage);
  const std::optional<std::string> text = resources->ReadText(path);
  if (!text) return;
  const std::optional<std::vector<std::string>> entries = ReadLanguageEntries(path, *text);
  if (!entries) return;

  for (const InterfaceText& described : kInterfaceTexts) {
    if (!described.read) continue;
    const auto position = static_cast<std::size_t>(described.position);
    if (position >= entries->size()) {
      engine::Log::Info("Error XML parssing....");
      engine::Log::Warning(path + ": " + std::to_string(entries->size()) + " entries where " +
                           std::to_string(kInterfaceTextCount) +
                           " are read; the texts from position " + std::to_string(position) +
                           " on keep the values they had");
      return;  // and unshaped: only a whole file is shaped
    }
    values.texts[position] = (*entries)[position];
  }

  if (!ArabicShaper::IsRightToLeftLanguage(values.chosenLanguage)) return;
  engine::Log::Info("RadimoFiksaciju Arapskog");
  const ArabicShaper::Options options{.showDiacritics = false, .easternDigits = false};
  for (const InterfaceText& described : kInterfaceTexts) {
    if (!described.read || !described.shaped) continue;
    std::string& shown = values.texts[static_cast<std::size_t>(described.position)];
    shown = ArabicShaper::Shape(shown, options);
  }
}

}  // namespace game
