/*
 * Plays and stops sound effects and switches scene music, all subject to one saved on/off setting.
 * One manager survives scene changes; its Awake fills a shared Values record in the world's state
 * with the effect objects, and the static methods work from that record. Effects are reached
 * through generated Play and Stop methods or by name through the sound tables. After each scene
 * load the manager stops certain effects and applies the setting to the new scene's music.
 */
#include "game/sound/SoundManager.h"

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/ui/SoundPlayer.h"
#include "game/sound/SoundTables.h"
#include "game/state/SettingsAccess.h"
#include "game/state/SettingsKeys.h"
#include "game/utilities/FindComponents.h"

namespace game {

SoundManager::Values& SoundManager::Current() {
  return engine::World::Current().State().Get<Values>();
}

// For clock this defines PlayClock, which passes Current().clock to PlayOnObject, and StopClock
// likewise. Both are made for every entry, whatever its use column says.
#define AMOURETTE_DEFINE_EFFECT(field, Suffix, child, use)                   \
  void SoundManager::Play##Suffix() { PlayOnObject(Current().field.Get()); } \
  void SoundManager::Stop##Suffix() { StopOnObject(Current().field.Get()); }
AMOURETTE_SOUND_EFFECTS(AMOURETTE_DEFINE_EFFECT)
#undef AMOURETTE_DEFINE_EFFECT

namespace {

void ReportUnknown(const std::string& sound) {
  engine::Log::Error("Ne postoji akcija za SoundAction_" + sound);
}

// The manager's field of an effect of the sound tables, by its place in the effect list.
engine::GameObject* EffectObject(const sound::SoundEffect& effect) {
// Expands the effect list into member pointers in list order, so effect.index must be the position
// in that same list: 0 is clock, 1 phone, 2 bell.
#define AMOURETTE_EFFECT_FIELD(field, Suffix, child, use) &SoundManager::Values::field,
  static constexpr engine::Ref<engine::GameObject> SoundManager::Values::*kFields[] = {
      AMOURETTE_SOUND_EFFECTS(AMOURETTE_EFFECT_FIELD)};
#undef AMOURETTE_EFFECT_FIELD
  return (SoundManager::Current().*kFields[effect.index]).Get();
}

void EnableMusic(engine::GameObject* object, bool on) {
  if (object == nullptr) return;
  if (auto* player = object->GetComponent<engine::SoundPlayer>()) player->SetEnabled(on);
}

}  // namespace

void SoundManager::Awake() {
  engine::World& world = GetWorld();
  engine::GameObject& self = GetGameObject();
  world.DontDestroyOnLoad(&self);
  // Only a manager that completed this check has created set, so a copy recognises the first one
  // by it. The copy leaves before touching Values, and the first manager's references stay intact.
  for (SoundManager* other : FindAllComponents<SoundManager>(world)) {
    if (other != this && other->created) {
      // A copy in a later scene: the first manager keeps serving.
      world.Destroy(&self);
      return;
    }
  }
  created = true;
  // The current reference must be set before the music is touched below, because
  // CheckBackgroundMusic returns at once without it.
  Values& values = world.State().Get<Values>();
  values.current = GetRef<SoundManager>();

#define AMOURETTE_FIND_EFFECT(field, Suffix, child, use)                     \
  if (engine::GameObject* found = self.Find(child)) {                        \
    values.field = found->GetRef();                                          \
  } else {                                                                   \
    values.field.Reset();                                                    \
    engine::Log::Warning(std::string("SoundManager has no child ") + child); \
  }
  AMOURETTE_SOUND_EFFECTS(AMOURETTE_FIND_EFFECT)
#undef AMOURETTE_FIND_EFFECT

  if (!settings::Has(SettingsKeys::soundOn)) {
    // With no saved choice sound starts switched on, and SoundOn stores that as 1, so the next
    // start reads it back.
    SoundOn();
    return;
  }
  values.soundOn = settings::GetInt(SettingsKeys::soundOn) != 0;
  CheckBackgroundMusic();
}

void SoundManager::OnEnable() {
  // A copy rejected in Awake gets no listener, so scene loads are handled once.
  if (!created) return;
  engine::Ref<SoundManager> self = GetRef<SoundManager>();
  sceneListener = GetWorld().Scenes().AddLoadedListener([self](const engine::SceneInfo&) {
    if (SoundManager* manager = self.Get()) manager->SceneLoaded();
  });
}

void SoundManager::OnDisable() {
  if (sceneListener == 0) return;
  GetWorld().Scenes().RemoveLoadedListener(sceneListener);
  sceneListener = 0;
}

// Clears the shared reference only if it is this manager's; a copy being destroyed must not cut
// off the one still serving.
void SoundManager::OnDestroy() {
  engine::Ref<SoundManager>& current = GetWorld().State().Get<Values>().current;
  if (current.Get() == this) current.Reset();
}

void SoundManager::SceneLoaded() {
  StopAllEffect();
  CheckBackgroundMusic();
}

// Music players sit on the scene's Canvas and on its child Panel, so each new scene brings its own
// and needs the setting applied again. A scene without a Canvas is left alone.
void SoundManager::CheckBackgroundMusic() {
  SoundManager* manager = Current().current.Get();
  if (manager == nullptr) return;
  engine::GameObject* canvas = manager->GetWorld().Find("Canvas");
  if (canvas == nullptr) return;
  EnableMusic(canvas, soundOn());
  EnableMusic(canvas->Find("Panel"), soundOn());
}

void SoundManager::SoundOn() {
  soundOn() = true;
  settings::SaveInt(SettingsKeys::soundOn, 1);
  CheckBackgroundMusic();
}

void SoundManager::SoundOff() {
  soundOn() = false;
  settings::SaveInt(SettingsKeys::soundOn, 0);
  CheckBackgroundMusic();
}

void SoundManager::SoundSwitch() {
  if (soundOn())
    SoundOff();
  else
    SoundOn();
}

// With sound off the request is dropped, not kept for later; an object without a player is
// ignored.
void SoundManager::PlayOnObject(engine::GameObject* object) {
  if (object == nullptr || !soundOn()) return;
  if (auto* player = object->GetComponent<engine::SoundPlayer>()) player->Play();
}

void SoundManager::StopOnObject(engine::GameObject* object) {
  if (object == nullptr || !soundOn()) return;
  if (auto* player = object->GetComponent<engine::SoundPlayer>()) player->Stop();
}

// Covers bell, clock, phone and calling alone. Another effect that should fall silent at a scene
// change has to be added here.
void SoundManager::StopAllEffect() {
  StopBell();
  StopClock();
  StopPhone();
  StopCalling();
}

// A known name leads either to an effect, played on its own object, or to a music resource, which
// replaces the clip of the Canvas player.
void SoundManager::SoundAction(const std::string& sound) {
  const sound::PlayEntry* entry = sound::FindPlayName(sound);
  if (entry == nullptr) {
    ReportUnknown(sound);
    return;
  }
  if (entry->effect != nullptr) {
    PlayOnObject(EffectObject(*entry->effect));
    return;
  }
  SoundManager* manager = Current().current.Get();
  engine::GameObject* canvas = manager ? manager->GetWorld().Find("Canvas") : nullptr;
  auto* player = canvas ? canvas->GetComponent<engine::SoundPlayer>() : nullptr;
  if (player == nullptr) {
    engine::Log::Warning("SoundAction_" + sound + ": this scene has no music player on Canvas");
    return;
  }
  // A music resource that is missing leaves the player without a clip: silence.
  player->SetClip(std::string(entry->musicResource));
  // With sound off the new clip is already set but does not start.
  PlayOnObject(canvas);
}

// Works on effects only; an unknown name is logged as an error and stops nothing.
void SoundManager::SoundStopAction(const std::string& sound) {
  const sound::SoundEffect* effect = sound::FindStopName(sound);
  if (effect == nullptr) {
    ReportUnknown(sound);
    return;
  }
  StopOnObject(EffectObject(*effect));
}

}  // namespace game
