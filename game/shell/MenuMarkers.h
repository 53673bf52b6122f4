#pragma once

#include "engine/core/Component.h"

namespace game {

// Takes its own object out of the menu before the first frame: the control that reopens the
// consent dialog is only for players in the EU, and the game does not offer it.
class DisableNotEU : public engine::Component {
 public:
  void Start() override;
};

// Makes a cross-promotion control inert when it is created.
//
// Scene settings, each optional: image (an object whose Image is switched off), button (an
// object whose Button is switched off), child (an object destroyed).
class DisableCrossPromo : public engine::Component {
 public:
  void Awake() override;
};

}  // namespace game
