#pragma once

#include "engine/core/Component.h"

namespace game {

// An effect object of a story scene (a flying paper, a found photo, a moment): every time it
// is shown its animation plays again from the start, and the animation's event
// "EffectFinished" hides it again. With buttonOff="true" the object's button is switched off
// whenever it is shown, for an animation event to switch it on when the moment may be closed.
class OneShotEffect : public engine::Component {
 public:
  bool buttonOff = false;

  void Awake() override;
  void OnEnable() override;

  void EffectFinished();
};

}  // namespace game
