/*
 * Fetches the consent flags from the current world's state and raises their event for whoever has
 * subscribed.
 */
#include "game/serviceclient/ConsentFlags.h"

#include "engine/core/World.h"

namespace game {

ConsentFlags& ConsentFlags::Current() {
  return engine::World::Current().State().Get<ConsentFlags>();
}

void ConsentFlags::PersonalizedAnswerEvent() {
  StaticEvent& answered = Current().OnPersonalizedAnswer;
  if (answered.HasSubscribers()) answered.Raise();
}

}  // namespace game
