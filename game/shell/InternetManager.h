#pragma once

#include "game/serviceclient/ConsentFlags.h"
#include "game/utilities/StaticEvent.h"

namespace game {

// What the service client reports about consent and region, and the event that tells the
// consent panel to look again. The panels themselves are placed by the shell.
class InternetManager {
 public:
  static bool& personalizedAds() { return ConsentFlags::Current().personalizedAds; }
  static bool& isEU() { return ConsentFlags::Current().isEU; }
  static StaticEvent& OnPersonalizedAnswer() {
    return ConsentFlags::Current().OnPersonalizedAnswer;
  }

  static void PersonalizedAnswerEvent() { ConsentFlags::PersonalizedAnswerEvent(); }
};

}  // namespace game
