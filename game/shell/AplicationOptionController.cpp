/*
 * Applies the player's sound, language and name choices and keeps the option widgets in step with
 * them. Start pushes the stored sound and language through the same methods the buttons use, so
 * opening the screen and pressing a button take one path. The methods that touch widgets call
 * FindParts first, which resolves the scene settings once. Missing widgets or pictures do not stop
 * the setting itself from being changed.
 */
#include "game/shell/AplicationOptionController.h"

#include "engine/base/Log.h"
#include "engine/base/Numbers.h"
#include "engine/core/World.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/SettingsReader.h"
#include "engine/ui/Text.h"
#include "game/localisation/LanguageManager.h"
#include "game/sound/SoundManager.h"
#include "game/state/GlobalVariables.h"
#include "game/story/StoryBook.h"
#include "game/utilities/SceneReferences.h"

namespace game {

void AplicationOptionController::Configure(const engine::Node& node) {
  engine::Component::Configure(node);
  engine::SettingsReader read(node, "AplicationOptionController");
  // The results are dropped because FindParts reads the values later; the lookups name the
  // settings this component knows before WarnUnknown runs. A new setting has to be added to this
  // list as well.
  for (const char* setting :
       {"soundButton", "sprtSoundOn", "sprtSoundOff", "curentlanguageImage", "btnLanguageHolder"})
    read.Find(setting);
  read.WarnUnknown();
}

void AplicationOptionController::Awake() { FindParts(); }

void AplicationOptionController::FindParts() {
  if (partsFound) return;
  // Set before the search, so a part that isn't found is not looked for, or warned about, again on
  // every press.
  partsFound = true;
  const engine::Node& node = Settings();
  // A reference that has been assigned already is kept; the scene setting only fills an empty one.
  if (!soundButton)
    soundButton =
        ComponentOfSetting<engine::Image>(*this, "soundButton", node.Get("soundButton"), "Image");
  if (!curentlanguageImage)
    curentlanguageImage = ComponentOfSetting<engine::Image>(
        *this, "curentlanguageImage", node.Get("curentlanguageImage"), "Image");
  if (!btnLanguageHolder)
    btnLanguageHolder = ObjectOfSetting(*this, "btnLanguageHolder", node.Get("btnLanguageHolder"));
  const engine::Resources* resources = GetWorld().GetResources();
  auto picture = [&](const char* setting) -> std::shared_ptr<const engine::Picture> {
    const std::string path = node.Get(setting);
    // A setting left out gives no picture and no warning; only a path that leads nowhere is
    // logged.
    if (path.empty() || resources == nullptr) return nullptr;
    auto found = resources->LoadPicture(path);
    if (found == nullptr)
      engine::Log::Warning(Describe() + ": " + setting + ": no picture " + path);
    return found;
  };
  if (!sprtSoundOn) sprtSoundOn = picture("sprtSoundOn");
  if (!sprtSoundOff) sprtSoundOff = picture("sprtSoundOff");
}

void AplicationOptionController::Start() {
  SetStartSound();
  SetStartLanguage();
}

// The sound state is applied again even though it is already stored, which also gives the switch
// its matching picture.
void AplicationOptionController::SetStartSound() {
  if (SoundManager::soundOn())
    SetSoundOn();
  else
    SetSoundOff();
}

// SoundManager holds the only on/off state, so the switch can't drift from it: with sound on, a
// press takes the SetSoundOff branch.
void AplicationOptionController::SetSound() {
  if (SoundManager::soundOn())
    SetSoundOff();
  else
    SetSoundOn();
}

void AplicationOptionController::SetSoundOn() {
  FindParts();
  SoundManager::SoundOn();
  if (engine::Image* image = soundButton.Get()) image->SetSprite(sprtSoundOn);
}

void AplicationOptionController::SetSoundOff() {
  FindParts();
  SoundManager::SoundOff();
  if (engine::Image* image = soundButton.Get()) image->SetSprite(sprtSoundOff);
}

void AplicationOptionController::SetStartLanguage() {
  FindParts();
  engine::GameObject* holder = btnLanguageHolder.Get();
  if (holder == nullptr) return;
  const std::string& language = GlobalVariables::strMyLanguage();
  // Buttons are found by object name, so the stored language must match a name under the holder
  // exactly.
  engine::GameObject* button = holder->Find(language);
  if (button == nullptr) {
    // The screen still works; the player's language simply shows no button as chosen.
    engine::Log::Warning(Describe() + ": no language button " + language + " under " +
                         holder->Path());
    return;
  }
  SetLanguage(button);
}

// Also runs from Start with the stored language, so showing the screen clears the story items even
// when the language stays the same.
void AplicationOptionController::SetLanguage(engine::GameObject* button) {
  if (button == nullptr) return;
  FindParts();
  engine::Log::Info("Jezik za namestanje: " + button->Name());
  if (engine::Image* shown = curentlanguageImage.Get())
    if (const engine::Image* picture = button->GetComponent<engine::Image>())
      shown->SetSprite(picture->GetSprite());
  // The button's object name is what is handed over as the language, so renaming the object
  // changes what gets selected.
  if (LanguageManager* manager = LanguageManager::Instance(GetWorld()))
    manager->SetChangeLanguageSceneMenu(button->Name());
  else
    engine::Log::Warning(Describe() + ": no LanguageManager in the scene to change the language");
  // Comes after the language change, so that nothing is read again in the old language in between.
  if (StoryBook* book = GlobalVariables::storyBook().get()) book->ClearAllStoryItems();
}

void AplicationOptionController::SetName(engine::GameObject* txtName) {
  if (txtName == nullptr) return;
  std::string name;
  // An input field wins over a text widget on the same object. With neither, the name stays empty
  // and is passed on as such. A typed "  Mia " becomes "Mia".
  if (const engine::InputField* field = txtName->GetComponent<engine::InputField>())
    name = field->GetText();
  else if (const engine::Text* text = txtName->GetComponent<engine::Text>())
    name = text->GetText();
  GlobalVariables::SetMyName(std::string(engine::TrimBlanks(name)));
}

}  // namespace game
