#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/core/Component.h"
#include "game/sound/SoundEffects.h"

namespace engine {
class GameObject;
}

namespace game {

// Plays the game's sound effects by name, swaps the music of a story scene and applies the
// player's sound setting to the music players of every scene ("Canvas" and "Canvas/Panel").
// One manager lives for the whole run; every operation is class-wide, so callers need no
// reference to it. Each effect is a child object of the manager with its own sound player.
class SoundManager : public engine::Component {
 public:
  // The values of one world (see engine::WorldState): the effect children of the manager
  // that stays, the sound setting and that manager.
  struct Values {
#define AMOURETTE_DECLARE_EFFECT(field, Suffix, child, use) engine::Ref<engine::GameObject> field;
    AMOURETTE_SOUND_EFFECTS(AMOURETTE_DECLARE_EFFECT)
#undef AMOURETTE_DECLARE_EFFECT
    bool soundOn = true;
    // The manager that stays: the scene it sees is where the music players are looked for.
    engine::Ref<SoundManager> current;
  };
  static Values& Current();
  static bool& soundOn() { return Current().soundOn; }

#define AMOURETTE_DECLARE_EFFECT(field, Suffix, child, use) \
  static void Play##Suffix();                               \
  static void Stop##Suffix();
  AMOURETTE_SOUND_EFFECTS(AMOURETTE_DECLARE_EFFECT)
#undef AMOURETTE_DECLARE_EFFECT

  SoundManager() = default;
  // A clone is a new manager: it has not been created yet and listens to nothing.
  SoundManager(const SoundManager& other) : engine::Component(other) {}

  // By the names of the story's sound actions; names match exactly.
  static void SoundAction(const std::string& sound);
  static void SoundStopAction(const std::string& sound);
  // While sound is off these do nothing.
  static void PlayOnObject(engine::GameObject* object);
  static void StopOnObject(engine::GameObject* object);
  // The bell, clock, phone and calling sounds.
  static void StopAllEffect();
  // Change the setting, keep it under "SoundOn" and apply it to the scene's music.
  static void SoundOn();
  static void SoundOff();
  static void SoundSwitch();
  static void CheckBackgroundMusic();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void SceneLoaded();

  bool created = false;  // Awake ran to the end: this is the manager that stays
  int sceneListener = 0;
};

}  // namespace game
