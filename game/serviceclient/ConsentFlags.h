#pragma once

#include "game/utilities/StaticEvent.h"

namespace game {

// What the service client hears from the native side about consent and region, and the event
// that tells the consent panel to look again; one set per world. The connectivity manager
// shows them as InternetManager::personalizedAds, isEU and OnPersonalizedAnswer.
struct ConsentFlags {
  bool personalizedAds = false;  // personalised advertising is allowed
  bool isEU = false;             // the player is in the EU
  StaticEvent OnPersonalizedAnswer;

  static ConsentFlags& Current();
  // Raises OnPersonalizedAnswer when it has subscribers.
  static void PersonalizedAnswerEvent();
};

}  // namespace game
