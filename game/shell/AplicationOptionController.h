#pragma once

#include <memory>
#include <string>

#include "engine/base/Ref.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class Image;
class Picture;
}  // namespace engine

namespace game {

// The options screen: the sound switch, one button per language the game offers and the
// player's name. Before its first frame the switch shows the sound setting and the language of
// the player is applied through its button. A language button is named by its language code
// and shows that language's picture, which the language picture then shows too; changing the
// language drops the story texts read so far, so that scenes are read again in the new one.
//
// Scene settings: soundButton (path to the switch's image), sprtSoundOn and sprtSoundOff
// (pictures), curentlanguageImage (path to an image), btnLanguageHolder (path to the parent of
// the language buttons). The first start's language screen carries one too, with only its
// language buttons.
class AplicationOptionController : public engine::Component {
 public:
  engine::Ref<engine::Image> soundButton;
  std::shared_ptr<const engine::Picture> sprtSoundOn;
  std::shared_ptr<const engine::Picture> sprtSoundOff;
  engine::Ref<engine::Image> curentlanguageImage;
  engine::Ref<engine::GameObject> btnLanguageHolder;

  void Configure(const engine::Node& node) override;
  void Awake() override;
  void Start() override;

  void SetStartSound();
  void SetSound();
  void SetSoundOn();
  void SetSoundOff();
  void SetStartLanguage();
  // The language named by the button's object.
  void SetLanguage(engine::GameObject* button);
  // The player's name from the text of an input field (or a text widget), blanks around it
  // left out; an empty one is refused and the name stays.
  void SetName(engine::GameObject* txtName);
  // The store page is the hub's Rate; this one does nothing.
  void RateApp() {}

 private:
  // Found on first use: the first start's language screen is pressed before the options screen
  // has ever been shown.
  void FindParts();
  bool partsFound = false;
};

}  // namespace game
