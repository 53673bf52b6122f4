#pragma once

#include "engine/core/Component.h"

namespace game {

// The name field of the insert-name screen, on the field's object. Each time the screen opens
// the field starts empty with the player's name as it is now for its hint, so typing gives a
// new name and OK without typing keeps the old one.
class NameField : public engine::Component {
 public:
  void OnEnable() override;
};

}  // namespace game
