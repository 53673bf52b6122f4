/*
 * Fills the panels' text widgets in the current language, shrinks those that would overflow, and
 * carries out the panel buttons. Awake resolves the widgets and records their font sizes once;
 * each OnEnable then writes the texts again, starting from those recorded sizes. ExitApp saves the
 * reading position where there is one to save and schedules Quit, while OpenPersonalizedAds passes
 * the request on to the service client.
 */
#include "game/shell/InternetPanels.h"

#include <algorithm>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/ui/SettingsReader.h"
#include "engine/ui/Text.h"
#include "game/localisation/LanguageManager.h"
#include "game/serviceclient/TarqestoCMS.h"
#include "game/shell/Aplikacija.h"
#include "game/state/GlobalVariables.h"

namespace game {
namespace {

constexpr const char* kStoryScene = "scene_";

// The drawn font runs wider than the estimate of half a font size a letter.
constexpr float kDrawnWidth = 1.15f;
// A floor for shrinking: a very long text stops here and may still run past its widget.
constexpr int kSmallestFontSize = 24;

}  // namespace

void InternetPanels::Awake() {
  engine::World& world = GetWorld();
  engine::SettingsReader read(Settings(), "InternetPanels");
  // An empty path leaves the widget unset without a warning, because each widget is optional; only
  // a path that leads to no text is reported.
  auto widget = [&](const char* name, engine::Ref<engine::Text>& out) {
    std::string path;
    read.Read(name, path);
    if (path.empty()) return;
    engine::GameObject* object = world.ResolvePath(GetGameObject(), path);
    engine::Text* text = object ? object->GetComponent<engine::Text>() : nullptr;
    if (text == nullptr)
      engine::Log::Warning(Describe() + ": no text at " + path + " for " + name);
    else
      out = text->GetRef<engine::Text>();
  };
  widget("adPersonalizationQuestion", adPersonalizationQuestion);
  widget("yesContinue", yesContinue);
  widget("noExitApp", noExitApp);
  widget("noInternet", noInternet);
  widget("exitApp", exitApp);
  read.WarnUnknown();
  int i = 0;
  // The order here must match the indexes 0 to 4 in OnEnable, or a text would be scaled from
  // another widget's size. A missing widget records 0, and Show returns before using it.
  for (const engine::Ref<engine::Text>* text :
       {&adPersonalizationQuestion, &yesContinue, &noExitApp, &noInternet, &exitApp})
    designSizes[static_cast<size_t>(i++)] = text->Get() ? text->Get()->FontSize() : 0;
}

void InternetPanels::OnEnable() {
  Show(adPersonalizationQuestion, LanguageManager::adsQuestion(), designSizes[0]);
  Show(yesContinue, LanguageManager::yesContinue(), designSizes[1]);
  Show(noExitApp, LanguageManager::noExit(), designSizes[2]);
  Show(noInternet, LanguageManager::noInternet(), designSizes[3]);
  Show(exitApp, LanguageManager::exit(), designSizes[4]);
}

void InternetPanels::Show(const engine::Ref<engine::Text>& widget, const std::string& text,
                          int designSize) {
  engine::Text* shown = widget.Get();
  if (shown == nullptr) return;
  shown->SetText(text);
  // The recorded size is restored before measuring; otherwise the estimate would start from an
  // earlier shrunken size, and a short text after a long one would stay small.
  shown->SetFontSize(designSize);
  const float room = shown->GetTransform().Size().x;
  const float needed = shown->EstimateWidth() * kDrawnWidth;
  // Scales the size by the share of the width that is available. With size 40, room 300 and an
  // estimate of 400, needed is 460 and 40 * 300 / 460 gives 26; with room 200 the result 17 is
  // raised to 24. A widget with no width yet keeps its recorded size.
  if (room > 0 && needed > room)
    shown->SetFontSize(std::max(kSmallestFontSize,
                                static_cast<int>(static_cast<float>(designSize) * room / needed)));
}

void InternetPanels::OpenPersonalizedAds() {
  if (TarqestoCMS* client = TarqestoCMS::Instance(GetWorld()))
    client->CheckConsent();
  else
    engine::Log::Warning("OpenPersonalizedAds: no service client to ask for the consent dialog");
}

void InternetPanels::ExitApp() {
  engine::World& world = GetWorld();
  if (world.Scenes().ActiveSceneName().find(kStoryScene) != std::string::npos) {
    if (Aplikacija* hub = Aplikacija::Instance(world)) {
      hub->SaveProgress();
    } else {
      // Leaving a story scene must not lose the reading position.
      engine::Log::Warning("ExitApp: no Aplikacija in " + world.Scenes().ActiveSceneName() +
                           "; the reading position is saved without it");
      GlobalVariables::SaveCurrentProgress();
    }
  }
  // The position is saved before the delay begins, so it does not depend on what happens during
  // the wait.
  Invoke("Quit", kQuitDelay);
}

void InternetPanels::Quit() { GetWorld().GetPlatform().Quit(); }

}  // namespace game
