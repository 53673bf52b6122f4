/*
 * Shows one of three messages in a pop-up that the scene's MenuManager opens through the pop-up's
 * animator. Button paths come from the scene settings and the panels and texts from fixed child
 * paths, all resolved once by FindParts. Each message then follows one pattern: hide every message
 * button and panel, show the wanted pair and panel, and write the text in the current language.
 */
#include "game/shell/PopUpManager.h"

#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/SettingsReader.h"
#include "engine/ui/Text.h"
#include "game/chapters/PromotionTables.h"
#include "game/localisation/ArabicShaper.h"
#include "game/localisation/LanguageManager.h"
#include "game/localisation/TextFit.h"
#include "game/shell/MenuManager.h"
#include "game/utilities/SceneReferences.h"

namespace game {
namespace {

// Pairs a setting's name with the member it fills, so Configure and FindParts walk the same list.
// A new button needs an entry here, and one in DisableAll if it belongs to a message.
struct ButtonSetting {
  const char* name;
  engine::Ref<engine::Button> PopUpManager::*field;
};

constexpr ButtonSetting kButtons[] = {
    {"btnUpdate", &PopUpManager::btnUpdate},
    {"btnUpdateClose", &PopUpManager::btnUpdateClose},
    {"btnPrevious", &PopUpManager::btnPrevious},
    {"btnClosePrevious", &PopUpManager::btnClosePrevious},
    {"btnPromotion", &PopUpManager::btnPromotion},
    {"btnPromotionClose", &PopUpManager::btnPromotionClose},
    {"btnPlay", &PopUpManager::btnPlay},
};

// Messages are longer in some languages than their panel is wide.
void WriteMessage(const engine::Ref<engine::Text>& widget, const std::string& text) {
  // The writing direction is asked for at every call, so a message shown after a language change
  // is laid out for the new language. A missing text widget is skipped.
  if (engine::Text* shown = widget.Get())
    WriteFitted(*shown, text,
                ArabicShaper::IsRightToLeftLanguage(LanguageManager::chosenLanguage()));
}

void SetShown(engine::GameObject* object, bool shown) {
  if (object != nullptr) object->SetActive(shown);
}

void SetShown(const engine::Ref<engine::Button>& button, bool shown) {
  if (engine::Button* b = button.Get()) b->GetGameObject().SetActive(shown);
}

}  // namespace

// Only looks the button names up, ahead of the check for unknown settings; their paths are
// resolved later, in FindParts.
void PopUpManager::Configure(const engine::Node& node) {
  engine::Component::Configure(node);
  engine::SettingsReader read(node, "PopUpManager");
  for (const ButtonSetting& button : kButtons) read.Find(button.name);
  read.WarnUnknown();
}

void PopUpManager::Awake() { FindParts(); }

void PopUpManager::FindParts() {
  // The flag is set before the search, so a part that is missing is warned about once and not
  // looked for again on later calls.
  if (partsFound) return;
  partsFound = true;
  engine::GameObject& self = GetGameObject();
  auto part = [&](const char* path) -> engine::Ref<engine::GameObject> {
    engine::GameObject* object = self.Find(path);
    if (object == nullptr) engine::Log::Warning(Describe() + ": no " + path);
    return object ? object->GetRef() : engine::Ref<engine::GameObject>();
  };
  auto text = [&](const char* path) -> engine::Ref<engine::Text> {
    engine::GameObject* object = self.Find(path);
    engine::Text* widget = object ? object->GetComponent<engine::Text>() : nullptr;
    if (widget == nullptr) engine::Log::Warning(Describe() + ": no text " + path);
    return widget ? widget->GetRef<engine::Text>() : engine::Ref<engine::Text>();
  };
  panel = part("Panel");
  panelPromotion = part("PanelPromotion");
  textMessage = text("Panel/Text");
  textMessagePromotion = text("PanelPromotion/Text");
  // A button reference that is already set is kept; only empty ones are filled from the settings.
  for (const ButtonSetting& button : kButtons)
    if (engine::Ref<engine::Button>& field = this->*button.field; !field)
      field = ComponentOfSetting<engine::Button>(*this, button.name, Settings().Get(button.name),
                                                 "Button");
}

void PopUpManager::ShowPopUpMenu() {
  engine::GameObject* canvas = GetWorld().Find("Canvas", true);
  MenuManager* menus = canvas ? canvas->GetComponent<MenuManager>() : nullptr;
  engine::Animator* animator = GetComponent<engine::Animator>();
  if (menus == nullptr || animator == nullptr) {
    engine::Log::Warning(Describe() + ": no menu switcher on Canvas or no animator to open with");
    return;
  }
  menus->PlayOpenAnimation(animator);
}

void PopUpManager::DisableAll() {
  FindParts();
  for (const auto* button : {&btnUpdate, &btnUpdateClose, &btnPrevious, &btnClosePrevious,
                             &btnPromotion, &btnPromotionClose})
    SetShown(*button, false);
  SetShown(panel.Get(), false);
  SetShown(panelPromotion.Get(), false);
}

// Takes raw pointers that may be null, so a message with a missing button or panel still shows its
// other parts.
void PopUpManager::ShowMessage(engine::Button* action, engine::Button* close,
                               engine::GameObject* messagePanel) {
  for (engine::Button* button : {action, close})
    if (button != nullptr) button->GetGameObject().SetActive(true);
  SetShown(messagePanel, true);
}

// DisableAll has to come before ShowMessage: it makes sure the references are found before they
// are read, and it would hide the new message again if it ran afterwards.
void PopUpManager::ShowUpdate() {
  ShowPopUpMenu();
  DisableAll();
  ShowMessage(btnUpdate.Get(), btnUpdateClose.Get(), panel.Get());
  WriteMessage(textMessage, LanguageManager::updatePopUp());
}

void PopUpManager::ShowFinishPrevious() {
  ShowPopUpMenu();
  DisableAll();
  ShowMessage(btnPrevious.Get(), btnClosePrevious.Get(), panel.Get());
  WriteMessage(textMessage, LanguageManager::completPrevious());
}

// FindParts is called here because the default promotion writes its text before DisableAll would
// have found the widget. With any other name the text is left as it was and the pop-up is not
// opened, but the promotion panel and its buttons are still switched on.
void PopUpManager::ShowPromotion(const std::string& appName) {
  FindParts();
  if (appName == kDefaultPromotionKey) {
    ShowPopUpMenu();
    WriteMessage(textMessagePromotion, LanguageManager::Text(kDefaultPromotionText));
  }
  engine::Log::Info("ShowPromotionStart : " + appName);
  DisableAll();
  ShowMessage(btnPromotion.Get(), btnPromotionClose.Get(), panelPromotion.Get());
  engine::Log::Info("ShowPromotionEnd");
}

void PopUpManager::ConfirmFinishPrevios() {
  FindParts();
  if (engine::Button* play = btnPlay.Get())
    play->Press();
  else
    engine::Log::Warning(Describe() + ": no play button to press");
}

void PopUpManager::ResetObject() { GetGameObject().SetActive(false); }

}  // namespace game
