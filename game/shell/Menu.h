#pragma once

#include "engine/core/Component.h"

namespace engine {
class Animator;
class InputGroup;
}  // namespace engine

namespace game {

// A full-screen menu panel. It opens and closes through its animator's bool "IsOpen" and takes
// input only while the animator rests in its "Open" state, so a half-open menu cannot be tapped.
class Menu : public engine::Component {
 public:
  // The animator's "IsOpen".
  bool IsOpen() const;
  void SetIsOpen(bool value);

  // Hides the panel's object; the scene binds it to the end of the close animation.
  void ResetObject();

  void Awake() override;
  void Update() override;

 private:
  engine::Ref<engine::Animator> _animtor;
  engine::Ref<engine::InputGroup> _cancvasGroup;
};

}  // namespace game
