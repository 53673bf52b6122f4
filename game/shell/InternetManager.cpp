#include "game/shell/InternetManager.h"

namespace game {

bool InternetManager::personalizedAds = false;
bool InternetManager::isEU = false;
StaticEvent InternetManager::OnPersonalizedAnswer;

void InternetManager::PersonalizedAnswerEvent() {
  if (OnPersonalizedAnswer.HasSubscribers()) OnPersonalizedAnswer.Raise();
}

}  // namespace game
