#pragma once

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

// A text widget inside an actor's panel that mirrors the text box while the box is parked on
// that actor, so the panel keeps showing the words while it animates.
class TextBoxShadow : public engine::Component {
 public:
  engine::Ref<engine::Text> myText;
  // The actor's "HolderTexBox/PositionTexBox", six levels above this widget.
  engine::Ref<engine::GameObject> positionText;

  void Start() override;
  void LateUpdate() override;
};

}  // namespace game
