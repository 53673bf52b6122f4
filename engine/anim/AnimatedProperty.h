#pragma once

#include <string_view>

#include "engine/anim/AnimValue.h"

namespace engine {

// The properties a clip curve can drive, by the name curves give them.
enum class AnimatedProperty {
  LocalPosition,   // "position": local position x y z
  LocalPositionX,  // "position.x", "position.y": one coordinate, the others stay
  LocalPositionY,
  AnchoredPosition,   // "anchoredPosition": x y of an interface object
  AnchoredPositionX,  // "anchoredPosition.x", "anchoredPosition.y"
  AnchoredPositionY,
  Scale,               // "scale": x y z
  Rotation,            // "rotation": degrees about z
  Active,              // "active": the object shown or hidden
  ImageColor,          // "Image.color": r g b a
  ImageAlpha,          // "Image.alpha": the alpha of the image colour alone
  ImageSprite,         // "Image.sprite": a picture resource path, or empty for none
  TextColor,           // "Text.color": r g b a
  GroupAlpha,          // "InputGroup.alpha"
  GroupInteractable,   // "InputGroup.interactable": whether its widgets take input
  GroupBlocksTouches,  // "InputGroup.blocksTouches": whether the group catches touches
};

struct PropertyInfo {
  std::string_view name;
  AnimatedProperty property;
  ValueShape shape;
  std::string_view widgetClass;  // component class the property lives on; empty: the object itself
};

// The property of that name, or nullptr.
const PropertyInfo* FindPropertyInfo(std::string_view name);
const PropertyInfo& InfoOf(AnimatedProperty property);

}  // namespace engine
