/*
 * Puts the current interface texts into the widgets of each screen when the language changes.
 * OnLanguageChange starts with SetFont, and panels with texts of their own then call Write. That
 * order matters: the first SetFont runs SetList, whose AddToList calls fill the widget fields, and
 * Write passes over a field that is still empty.
 */
#include "game/localisation/LanguagePanels.h"

#include "engine/base/Log.h"
#include "game/localisation/LanguageManager.h"
#include "game/sound/SoundManager.h"

namespace game {

void Language_StartLanguage::SetList() {
  Inicijalizacija();
  AddToList(chooseLanguage, "chooseLanguage");
}

void Language_StartLanguage::OnLanguageChange() {
  SetFont();
  Write(chooseLanguage, LanguageManager::chooseLanguage());
}

void Language_InsertName::SetList() {
  Inicijalizacija();
  AddToList(insertName, "insertName");
}

void Language_InsertName::OnLanguageChange() {
  SetFont();
  Write(insertName, LanguageManager::insertName());
}

void Language_Options::SetList() {
  Inicijalizacija();
  AddToList(languages, "languages");
  AddToList(rate, "rate");
  AddToList(setName, "setName");
  AddToList(sound, "sound");
}

void Language_Options::OnLanguageChange() {
  SetFont();
  Write(languages, LanguageManager::languages());
  Write(rate, LanguageManager::rate());
  Write(setName, LanguageManager::setName());
  Write(sound, SoundManager::soundOn() ? LanguageManager::soundOn() : LanguageManager::soundOff());
}

void Language_EndMenu::SetList() {
  // SetList runs only while there is no list, so this is logged at the panel's first relabelling,
  // not when the component wakes.
  engine::Log::Info("Awake");
  Inicijalizacija();
  AddToList(end, "end");
  AddToList(moreGames, "moreGames");
  AddToList(watchVideo, "watchVideo");
}

void Language_EndMenu::OnLanguageChange() {
  SetFont();
  Write(end, LanguageManager::end());
  Write(moreGames, LanguageManager::moreGames());
  Write(watchVideo, LanguageManager::watchVideo());
}

void Language_PopUpShare::SetList() {
  Inicijalizacija();
  AddToList(btnShare, "btnShare");
}

void Language_PopUpShare::OnLanguageChange() { SetFont(); }

// Making the empty list still matters: SetFont dereferences it right after SetList, and then has
// no widgets to go over.
void Language_PopUpAlert::SetList() { Inicijalizacija(); }
void Language_PopUpAlert::OnLanguageChange() { SetFont(); }

void Language_PopUpTemplate::SetList() { Inicijalizacija(); }
void Language_PopUpTemplate::OnLanguageChange() { SetFont(); }

}  // namespace game
