#include "game/playback/OneShotEffect.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/ui/Button.h"

namespace game {

void OneShotEffect::Awake() { buttonOff = Settings().Get("buttonOff", "false") == "true"; }

void OneShotEffect::OnEnable() {
  if (auto* animator = GetComponent<engine::Animator>(); animator && animator->Controller()) {
    for (int layer = 0; layer < animator->LayerCount(); ++layer) {
      const engine::Layer& states = animator->Controller()->layers[static_cast<size_t>(layer)];
      if (!states.states.empty())
        animator->Play(states.states[static_cast<size_t>(states.defaultState)].name, layer);
    }
  }
  if (buttonOff)
    if (auto* button = GetComponent<engine::Button>()) button->SetEnabled(false);
}

void OneShotEffect::EffectFinished() { GetGameObject().SetActive(false); }

}  // namespace game
