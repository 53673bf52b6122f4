/*
 * Registers SoundManager with operations that scenes call by name. The methods behind them are
 * static, so each is wrapped in a lambda that ignores the instance it is given. The Static
 * overloads are chosen by the function's parameter and set the matching argument kind.
 */
#include "game/sound/SoundComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/sound/SoundManager.h"

namespace game {
namespace {

using engine::Arg;
using engine::ArgKind;
using Builder = engine::ClassBuilder<SoundManager>;

// The manager's operations are class-wide; by name they are reached on its object.
void Static(Builder& c, const char* name, void (*fn)()) {
  c.Op(name, ArgKind::None, [fn](SoundManager&, const Arg&) { fn(); });
}
void Static(Builder& c, const char* name, void (*fn)(const std::string&)) {
  c.Op(name, ArgKind::String, [fn](SoundManager&, const Arg& a) { fn(std::get<std::string>(a)); });
}
// Hands over the bare pointer, null when the reference is empty; PlayOnObject and StopOnObject
// both accept null.
void Static(Builder& c, const char* name, void (*fn)(engine::GameObject*)) {
  c.Op(name, ArgKind::Object, [fn](SoundManager&, const Arg& a) {
    fn(std::get<engine::Ref<engine::GameObject>>(a).Get());
  });
}

}  // namespace

void RegisterSoundComponents(engine::ComponentRegistry& registry) {
  registry.Register<SoundManager>("SoundManager", [](Builder& c) {
    Static(c, "SoundAction", &SoundManager::SoundAction);
    Static(c, "SoundStopAction", &SoundManager::SoundStopAction);
    Static(c, "PlayOnObject", &SoundManager::PlayOnObject);
    Static(c, "StopOnObject", &SoundManager::StopOnObject);
    Static(c, "StopAllEffect", &SoundManager::StopAllEffect);
    Static(c, "SoundOn", &SoundManager::SoundOn);
    Static(c, "SoundOff", &SoundManager::SoundOff);
    Static(c, "SoundSwitch", &SoundManager::SoundSwitch);
    Static(c, "CheckBackgroundMusic", &SoundManager::CheckBackgroundMusic);
// Makes two operations for each entry of the effect list: clock, with suffix Clock, gives
// "PlayClock" and "StopClock". A new effect in the list is registered without a change here.
#define AMOURETTE_REGISTER_EFFECT(field, Suffix, child, use) \
  Static(c, "Play" #Suffix, &SoundManager::Play##Suffix);    \
  Static(c, "Stop" #Suffix, &SoundManager::Stop##Suffix);
    AMOURETTE_SOUND_EFFECTS(AMOURETTE_REGISTER_EFFECT)
#undef AMOURETTE_REGISTER_EFFECT
  });
}

}  // namespace game
