/*
 * Loads the chosen language's texts and has the scene's panels show them. Configure notes the
 * panels' paths, Awake resolves them to objects, and Start or the scene listener leads through
 * StartStep to SetChangeLanguageSceneMenu. That sets the language, has RefreshTexts read the file
 * and then calls the panels. Language and texts sit in the world's state, shared by its managers,
 * while the fonts and the panel list belong to one manager. In the scene with build index 0 only
 * the texts are read, from the stored code.
 */
#include "game/localisation/LanguageManager.h"

#include <optional>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/storage/Resources.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/SettingsReader.h"
#include "game/localisation/ArabicShaper.h"
#include "game/localisation/LanguageFile.h"
#include "game/state/GlobalVariables.h"
#include "game/state/SettingsKeys.h"
#include "game/utilities/FindComponents.h"
#include "game/utilities/NamedCalls.h"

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
    // A file of 5 entries fills positions 0 to 4; 5 and 6 are not read, so the shortage is
    // reported from position 7.
    if (position >= entries->size()) {
      engine::Log::Info("Error XML parssing....");
      engine::Log::Warning(path + ": " + std::to_string(entries->size()) + " entries where " +
                           std::to_string(kInterfaceTextCount) +
                           " are read; the texts from position " + std::to_string(position) +
                           " on keep the values they had");
      return;  // and unshaped: only a whole file is shaped
    }
    // Both copies take the raw entry, so the shaping below starts from logical order even when the
    // same language is loaded again. Shaping its own earlier output would feed it text in display
    // order.
    values.texts[position] = (*entries)[position];
    values.readTexts[position] = (*entries)[position];
  }

  if (!ArabicShaper::IsRightToLeftLanguage(values.chosenLanguage)) return;
  engine::Log::Info("RadimoFiksaciju Arapskog");
  const ArabicShaper::Options options{.showDiacritics = false, .easternDigits = false};
  for (const InterfaceText& described : kInterfaceTexts) {
    // An unread text is not rewritten above, so without this test it would be shaped again on each
    // refresh.
    if (!described.read || !described.shaped) continue;
    std::string& shown = values.texts[static_cast<std::size_t>(described.position)];
    shown = ArabicShaper::Shape(shown, options);
  }
}

LanguageManager* LanguageManager::Instance() { return Instance(engine::World::Current()); }

LanguageManager* LanguageManager::Instance(engine::World& world) {
  engine::Ref<LanguageManager>& instance = world.State().Get<Values>().instance;
  LanguageManager* current = instance.Get();
  // A manager whose object is marked for destruction may still resolve, so it is ruled out here
  // and the tree is searched again.
  if (current != nullptr && !current->GetGameObject().IsDestroyRequested()) return current;
  const std::vector<LanguageManager*> found = FindAllComponents<LanguageManager>(world);
  instance =
      found.empty() ? engine::Ref<LanguageManager>() : found.front()->GetRef<LanguageManager>();
  return instance.Get();
}

void LanguageManager::Configure(const engine::Node& node) {
  engine::Component::Configure(node);
  engine::SettingsReader read(node, "LanguageManager");
  read.Read("fallBackFont", fallBackFont);
  read.Read("koreanFont", koreanFont);
  for (const engine::Node* entry : node.Children("arrAllMeniWithLanguage")) {
    engine::SettingsReader entryRead(*entry, "LanguageManager");
    std::string path;
    entryRead.Read("path", path);
    entryRead.WarnUnknown();
    const std::string where = entry->source + ":" + std::to_string(entry->line) + ": ";
    if (path.empty())
      engine::Log::Warning(where +
                           "LanguageManager: a panel of arrAllMeniWithLanguage names no path");
    else
      panelPaths.push_back({path, where});
  }
  read.WarnUnknown({"arrAllMeniWithLanguage"});
}

void LanguageManager::Awake() {
  engine::World& world = GetWorld();
  for (const PanelPath& panel : panelPaths) {
    engine::GameObject* object = world.ResolvePath(GetGameObject(), panel.path);
    if (object == nullptr) {
      engine::Log::Warning(panel.where + "LanguageManager: no object " + panel.path +
                           " to relabel");
      continue;
    }
    // The object is listed even without such a component, since SetChangeLanguageSceneMenu looks
    // the component up anew at each change.
    if (ComponentWithOperation(object, kRelabel) == nullptr)
      engine::Log::Warning(panel.where + "LanguageManager: " + object->Path() +
                           " has no language panel (nothing on it answers " + kRelabel +
                           "); it is passed over");
    arrAllMeniWithLanguage.push_back(object->GetRef());
  }
  panelPaths.clear();
  // A font that is not there would leave those languages to whatever the drawing finds.
  if (const engine::Resources* resources = world.GetResources()) {
    // The fonts are loaded here only to see that they exist; the result is not kept.
    for (const std::string* font : {&fallBackFont, &koreanFont})
      if (!font->empty() && resources->LoadFont(*font) == nullptr)
        engine::Log::Warning(Describe() + ": font " + *font + " not found");
  }
}

void LanguageManager::OnEnable() {
  // The listener holds a reference, not the bare pointer, so a call that comes after the manager
  // is gone does nothing.
  engine::Ref<LanguageManager> self = GetRef<LanguageManager>();
  sceneLoadedListener =
      GetWorld().Scenes().AddLoadedListener([self](const engine::SceneInfo& scene) {
        if (LanguageManager* manager = self.Get()) manager->OnSceneLoaded(scene);
      });
}

void LanguageManager::OnDisable() {
  GetWorld().Scenes().RemoveLoadedListener(sceneLoadedListener);
  sceneLoadedListener = 0;
}

void LanguageManager::Start() { StartStep(); }

void LanguageManager::OnSceneLoaded(const engine::SceneInfo& scene) {
  engine::World& world = GetWorld();
  if (scene.buildIndex == 0) {
    // The loading scene: the language stored last time, before anything is shown.
    const engine::SettingsStore* store = world.GetSettings();
    // Without a settings store the code becomes empty, not "_eng", and the file path then ends
    // without a code.
    world.State().Get<Values>().chosenLanguage =
        store != nullptr ? store->GetString(SettingsKeys::chosenLanguage) : "";
    RefreshTexts(world);
  } else if (scene.buildIndex == 1) {
    StartStep();
  }
}

void LanguageManager::StartStep() {
  // In scene 0 the language comes from the store through OnSceneLoaded; going on here would
  // replace it with the one GlobalVariables holds.
  if (GetWorld().Scenes().ActiveSceneBuildIndex() == 0) return;
  SetChangeLanguageSceneMenu(GlobalVariables::strMyLanguage());
}

void LanguageManager::SetChangeLanguageSceneMenu(const std::string& code) {
  engine::World& world = GetWorld();
  GlobalVariables::SetMyLanguge(code);
  // The order matters: RefreshTexts builds the file path from chosenLanguage, and the panels copy
  // the loaded texts into their widgets.
  world.State().Get<Values>().chosenLanguage = code;
  RefreshTexts(world);
  for (const engine::Ref<engine::GameObject>& panel : arrAllMeniWithLanguage) {
    // A call by name is a fault boundary: a panel that fails leaves the others relabelled.
    if (engine::Component* relabel = ComponentWithOperation(panel.Get(), kRelabel))
      relabel->CallOperation(kRelabel);
  }
}

std::string LanguageManager::GetFont(const std::string& own) const {
  const Values& values = GetWorld().State().Get<Values>();
  // "_tr" is found at offset 22 and takes the fallback font, while "_usa" is in neither list and
  // keeps its own. A new code that is a piece of a listed one would match too. An empty code
  // matches at offset 0, and since this list is asked first it gets the fallback font.
  if (values.badLanguages.find(values.chosenLanguage) != std::string::npos) return fallBackFont;
  if (values.badLanguages2.find(values.chosenLanguage) != std::string::npos) return koreanFont;
  return own;
}

}  // namespace game
