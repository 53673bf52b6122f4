/*
 * Restarts the object's animation on each enable and deactivates the object in EffectFinished, so
 * activating it again is enough for a replay.
 */
#include "game/playback/OneShotEffect.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/ui/Button.h"
#include "engine/ui/SettingsReader.h"

namespace game {

void OneShotEffect::Awake() {
  engine::SettingsReader(Settings(), "OneShotEffect").Read("buttonOff", buttonOff);
}

void OneShotEffect::OnEnable() {
  if (auto* animator = GetComponent<engine::Animator>(); animator && animator->Controller()) {
    for (int layer = 0; layer < animator->LayerCount(); ++layer) {
      const engine::Layer& states = animator->Controller()->layers[static_cast<size_t>(layer)];
      // A layer without states has no default to index, so it is skipped; the others restart at
      // their default state.
      if (!states.states.empty())
        animator->Play(states.states[static_cast<size_t>(states.defaultState)].name, layer);
    }
  }
  if (buttonOff)
    if (auto* button = GetComponent<engine::Button>()) button->SetEnabled(false);
}

void OneShotEffect::EffectFinished() { GetGameObject().SetActive(false); }

}  // namespace game
