/*
 * Makes the language manager and its panels known to the engine by class name, with the operations
 * that can be called on them by name. The panels go through one template, which ties
 * OnLanguageChange to the manager's own message constant. The manager can thus relabel a panel
 * without knowing its type.
 */
#include "game/localisation/LocalisationComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/localisation/LanguageManager.h"
#include "game/localisation/LanguagePanels.h"

namespace game {
namespace {

template <class Panel>
void RegisterPanel(engine::ComponentRegistry& registry, const char* name) {
  registry.Register<Panel>(name, [](engine::ClassBuilder<Panel>& c) {
    c.Op(LanguageManager::kRelabel, &Panel::OnLanguageChange);
  });
}

}  // namespace

void RegisterLocalisationComponents(engine::ComponentRegistry& registry) {
  registry.Register<LanguageManager>(
      "LanguageManager", [](engine::ClassBuilder<LanguageManager>& c) {
        c.Op("SetChangeLanguageSceneMenu", &LanguageManager::SetChangeLanguageSceneMenu);
        // RefreshTexts is static and overloaded, so a lambda picks the version that takes a world
        // and passes the manager's own.
        c.Op("RefreshTexts", engine::ArgKind::None,
             [](LanguageManager& manager, const engine::Arg&) {
               LanguageManager::RefreshTexts(manager.GetWorld());
             });
      });
  RegisterPanel<Language_StartLanguage>(registry, "Language_StartLanguage");
  RegisterPanel<Language_InsertName>(registry, "Language_InsertName");
  RegisterPanel<Language_Options>(registry, "Language_Options");
  RegisterPanel<Language_EndMenu>(registry, "Language_EndMenu");
  RegisterPanel<Language_PopUpShare>(registry, "Language_PopUpShare");
  RegisterPanel<Language_PopUpAlert>(registry, "Language_PopUpAlert");
  RegisterPanel<Language_PopUpTemplate>(registry, "Language_PopUpTemplate");
}

}  // namespace game
