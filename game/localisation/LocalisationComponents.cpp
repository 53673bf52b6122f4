#include "game/localisation/LocalisationComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/localisation/LanguageManager.h"

namespace game {

void RegisterLocalisationComponents(engine::ComponentRegistry& registry) {
  registry.Register<LanguageManager>(
      "LanguageManager", [](engine::ClassBuilder<LanguageManager>& c) {
        c.Op("SetChangeLanguageSceneMenu", &LanguageManager::SetChangeLanguageSceneMenu);
        c.Op("RefreshTexts", engine::ArgKind::None,
             [](LanguageManager& manager, const engine::Arg&) {
               LanguageManager::RefreshTexts(manager.GetWorld());
             });
      });
}

}  // namespace game
