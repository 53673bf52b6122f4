/*
 * Registers the shell's component types under the names scenes use, and binds operation names to
 * their methods. A binding that carries an object needs a step in between, because the methods
 * want a Menu or an Animator: small lambdas take the object from the argument, look up the
 * component and pass on the pointer, which may be null. The other operations are handed over
 * directly as member functions.
 */
#include "game/shell/ShellComponents.h"

#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/core/ComponentRegistry.h"
#include "game/shell/AplicationOptionController.h"
#include "game/shell/Aplikacija.h"
#include "game/shell/EscapeButton.h"
#include "game/shell/InternetManager.h"
#include "game/shell/InternetPanels.h"
#include "game/shell/Menu.h"
#include "game/shell/MenuManager.h"
#include "game/shell/MenuMarkers.h"
#include "game/shell/NameField.h"
#include "game/shell/PopUpManager.h"
#include "game/shell/StartLoading.h"

namespace game {
namespace {

using engine::Arg;
using engine::ArgKind;

// A button binding names an object; the operation works on a component of it.
template <class T>
T* ComponentOf(const Arg& arg, const char* operation) {
  // std::get throws when the argument holds another type, so this helper belongs only in
  // operations registered with ArgKind::Object. An empty reference gives null quietly; an object
  // without the component also gives null, but is logged with its path.
  engine::GameObject* object = std::get<engine::Ref<engine::GameObject>>(arg).Get();
  if (!object) return nullptr;
  T* component = object->GetComponent<T>();
  // The message knows two component names: every T other than Menu is reported as Animator, and
  // the prefix is fixed to MenuManager. Using the helper for another component or class means
  // extending this text.
  if (!component)
    engine::Log::Warning(std::string("MenuManager.") + operation + ": " + object->Path() +
                         " has no " + (std::is_same_v<T, Menu> ? "Menu" : "Animator"));
  return component;
}

// Result is deduced from the method, so void and bool operations share this one wrapper; the bool
// of PlayOpenSingleAnimaton is dropped.
template <class Result>
void PanelOp(engine::ClassBuilder<MenuManager>& c, const char* name,
             Result (MenuManager::*op)(engine::Animator*)) {
  // The lambda keeps the name as a bare pointer for its warnings, so the name must outlive the
  // registration; string literals, as passed below, do. A null animator is still handed to the
  // operation, which has to cope with it.
  c.Op(name, ArgKind::Object, [name, op](MenuManager& m, const Arg& arg) {
    (m.*op)(ComponentOf<engine::Animator>(arg, name));
  });
}

}  // namespace

// The strings are the link between scene data and code. Renaming a method is harmless as long as
// its string stays, while changing a string, even an oddly spelled one such as
// "PlayOpenSingleAnimaton", cuts off the scene buttons and animation events that use it.
void RegisterShellComponents(engine::ComponentRegistry& registry) {
  registry.Register<Menu>(
      "Menu", [](engine::ClassBuilder<Menu>& c) { c.Op("ResetObject", &Menu::ResetObject); });
  registry.Register<MenuManager>("MenuManager", [](engine::ClassBuilder<MenuManager>& c) {
    // Needs a lambda because the binding names a GameObject while ShowMenu takes a Menu. When the
    // object has no Menu, ShowMenu is called with null after the warning.
    c.Op("ShowMenu", ArgKind::Object,
         [](MenuManager& m, const Arg& arg) { m.ShowMenu(ComponentOf<Menu>(arg, "ShowMenu")); });
    c.Op("ShowLastMenu", &MenuManager::ShowLastMenu);
    c.Op("ShowLastAnimation", &MenuManager::ShowLastAnimation);
    PanelOp(c, "PlayOpenAnimation", &MenuManager::PlayOpenAnimation);
    PanelOp(c, "PlayStopAnimation", &MenuManager::PlayStopAnimation);
    PanelOp(c, "PlayOpenSingleAnimaton", &MenuManager::PlayOpenSingleAnimaton);
    PanelOp(c, "PlayStopSingleAnimaton", &MenuManager::PlayStopSingleAnimaton);
    PanelOp(c, "PlayOpenSingleAnimatonTrigger", &MenuManager::PlayOpenSingleAnimatonTrigger);
    PanelOp(c, "PlayReOpenAnimation", &MenuManager::PlayReOpenAnimation);
  });
  registry.Register<Aplikacija>("Aplikacija", [](engine::ClassBuilder<Aplikacija>& c) {
    c.Op("Rate", &Aplikacija::Rate);
    c.Op("MoreGames", &Aplikacija::MoreGames);
    c.Op("LikeUsOnFacebook", &Aplikacija::LikeUsOnFacebook);
    c.Op("LikeUsOnVKontakt", &Aplikacija::LikeUsOnVKontakt);
    c.Op("LikeUsOnTwitter", &Aplikacija::LikeUsOnTwitter);
    c.Op("LikeUsOnInstagram", &Aplikacija::LikeUsOnInstagram);
    c.Op("LikeUsOnWeb", &Aplikacija::LikeUsOnWeb);
    c.Op("LikeUsOnYouTube", &Aplikacija::LikeUsOnYouTube);
    c.Op("GoToPrivacyPolicy", &Aplikacija::GoToPrivacyPolicy);
    c.Op("PlayVideo", &Aplikacija::PlayVideo);
    c.Op("FlurryEvent", &Aplikacija::FlurryEvent);
    c.Op("FlurryEventFromEndMenu", &Aplikacija::FlurryEventFromEndMenu);
    c.Op("SoundClick", &Aplikacija::SoundClick);
    c.Op("SoundChoiceser", &Aplikacija::SoundChoiceser);
    c.Op("SoundNext", &Aplikacija::SoundNext);
    // Does its own lookup instead of using ComponentOf, whose warning would name MenuManager. An
    // empty reference and an object without an Animator both reach ShowHideLikeUs as null, with
    // nothing logged.
    c.Op("ShowHideLikeUs", ArgKind::Object, [](Aplikacija& a, const Arg& arg) {
      engine::GameObject* panel = std::get<engine::Ref<engine::GameObject>>(arg).Get();
      a.ShowHideLikeUs(panel ? panel->GetComponent<engine::Animator>() : nullptr);
    });
    c.Op("SaveProgress", &Aplikacija::SaveProgress);
    c.Op("OpenLighthouseHearts", &Aplikacija::OpenLighthouseHearts);
    c.Op("OpenSummerCampCrush", &Aplikacija::OpenSummerCampCrush);
    c.Op("OpenRoyalSecrets", &Aplikacija::OpenRoyalSecrets);
    c.Op("OpenHotelHeartbeat", &Aplikacija::OpenHotelHeartbeat);
    c.Op("OpenPromotionLink", &Aplikacija::OpenPromotionLink);
  });
  registry.Register<PopUpManager>("PopUpManager", [](engine::ClassBuilder<PopUpManager>& c) {
    c.Op("ShowUpdate", &PopUpManager::ShowUpdate);
    c.Op("ShowFinishPrevious", &PopUpManager::ShowFinishPrevious);
    // Takes the promotion's name as a string; only the default key makes it open the pop-up.
    c.Op("ShowPromotion", &PopUpManager::ShowPromotion);
    c.Op("ShowPopUpMenu", &PopUpManager::ShowPopUpMenu);
    c.Op("DisableAll", &PopUpManager::DisableAll);
    c.Op("ConfirmFinishPrevios", &PopUpManager::ConfirmFinishPrevios);
    c.Op("ResetObject", &PopUpManager::ResetObject);
  });
  registry.Register<EscapeButton>("EscapeButton", [](engine::ClassBuilder<EscapeButton>& c) {
    c.Op("SetStateToEscape", &EscapeButton::SetStateToEscape);
    c.Op("SetLastStateToEscape", &EscapeButton::SetLastStateToEscape);
  });
  registry.Register<AplicationOptionController>(
      "AplicationOptionController", [](engine::ClassBuilder<AplicationOptionController>& c) {
        c.Op("SetSound", &AplicationOptionController::SetSound);
        c.Op("SetSoundOn", &AplicationOptionController::SetSoundOn);
        c.Op("SetSoundOff", &AplicationOptionController::SetSoundOff);
        c.Op("SetLanguage", &AplicationOptionController::SetLanguage);
        c.Op("SetName", &AplicationOptionController::SetName);
        c.Op("RateApp", &AplicationOptionController::RateApp);
      });
  // Registered without operations: the component acts through OnEnable alone, so scene buttons
  // have nothing to call on it.
  registry.Register<NameField>("NameField");
  registry.Register<StartLoading>("StartLoading", [](engine::ClassBuilder<StartLoading>& c) {
    c.Op("OpenStartAd", &StartLoading::OpenStartAd);
    c.Op("EnableSceneActivation", &StartLoading::EnableSceneActivation);
  });
  registry.Register<InternetManager>(
      "InternetManager", [](engine::ClassBuilder<InternetManager>& c) {
        c.Op("EnableNoInternetPanel", &InternetManager::EnableNoInternetPanel);
        c.Op("EnablePersonalizedPanel", &InternetManager::EnablePersonalizedPanel);
        c.Op("CheckForPersonalized", &InternetManager::CheckForPersonalized);
      });
  registry.Register<InternetPanels>("InternetPanels", [](engine::ClassBuilder<InternetPanels>& c) {
    c.Op("OpenPersonalizedAds", &InternetPanels::OpenPersonalizedAds);
    c.Op("ExitApp", &InternetPanels::ExitApp);
    c.Op("Quit", &InternetPanels::Quit);
  });
  // These two also work only through their lifecycle methods, but still have to be registered to
  // be known by name in a scene.
  registry.Register<DisableNotEU>("DisableNotEU");
  registry.Register<DisableCrossPromo>("DisableCrossPromo");
}

}  // namespace game
