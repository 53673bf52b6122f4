#pragma once

#include "game/utilities/StaticEvent.h"

namespace game {

// What the service client reports about consent and region, and the event that tells the
// consent panel to look again. The panels themselves are placed by the shell.
class InternetManager {
 public:
  static bool personalizedAds;
  static bool isEU;
  static StaticEvent OnPersonalizedAnswer;

  static void PersonalizedAnswerEvent();
};

}  // namespace game
