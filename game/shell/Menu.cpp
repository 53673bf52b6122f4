#include "game/shell/Menu.h"

#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/InputGroup.h"

namespace game {

bool Menu::IsOpen() const { return _animtor && _animtor->GetBool("IsOpen"); }

void Menu::SetIsOpen(bool value) {
  if (_animtor) _animtor->SetBool("IsOpen", value);
}

void Menu::ResetObject() { GetGameObject().SetActive(false); }

void Menu::Awake() {
  if (auto* animator = GetComponent<engine::Animator>())
    _animtor = animator->GetRef<engine::Animator>();
  if (auto* group = GetComponent<engine::InputGroup>())
    _cancvasGroup = group->GetRef<engine::InputGroup>();
  if (!_animtor) engine::Log::Warning("Menu " + GetGameObject().Path() + " has no Animator");
  // Fill exactly what the anchors give, whatever size the panel was laid out with.
  GetTransform().SetOffsetMin({0, 0});
  GetTransform().SetOffsetMax({0, 0});
}

void Menu::Update() {
  if (!_cancvasGroup) return;
  // Usable only while resting fully open, never half-way through an animation.
  bool open = _animtor && _animtor->CurrentStateName(0) == "Open";
  _cancvasGroup->SetInteractable(open);
  _cancvasGroup->SetBlocksTouches(open);
}

}  // namespace game
