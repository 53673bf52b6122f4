#pragma once

#include <string>

#include "game/story/GlobalEnum.h"

namespace game {

// How the book describes an actor. Only name, texture and isRigged come from the book file.
struct ActorData {
  std::string name = "Me";
  std::string texture = "actor_0";  // picture sheet under "Texture/"
  ActorEmotion emotion = ActorEmotion::Neutral;
  std::string clothes = "Default";
  std::string hair = "Straight";
  bool isRigged = false;  // a rigged figure rather than a single picture

  ActorData() = default;
  ActorData(std::string name, std::string texture, int isAnim)
      : name(std::move(name)), texture(std::move(texture)), isRigged(isAnim == 1) {}
};

}  // namespace game
