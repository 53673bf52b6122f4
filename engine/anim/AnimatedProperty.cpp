/*
 * Holds the one table that ties a property's name in clip curves to its enum value, the shape of
 * its values and the component class it lives on. Both lookups walk this table from the front and
 * hand out entries of it, which stay valid for the whole run.
 */
#include "engine/anim/AnimatedProperty.h"

#include <array>

namespace engine {

namespace {

// The array size is written out: raise it with each new row. A size above the number of rows would
// add blank entries, and an empty name would then be found.
constexpr std::array<PropertyInfo, 16> properties = {{
    {"position", AnimatedProperty::LocalPosition, ValueShape::Vec3, ""},
    {"position.x", AnimatedProperty::LocalPositionX, ValueShape::Number, ""},
    {"position.y", AnimatedProperty::LocalPositionY, ValueShape::Number, ""},
    {"anchoredPosition", AnimatedProperty::AnchoredPosition, ValueShape::Vec2, ""},
    {"anchoredPosition.x", AnimatedProperty::AnchoredPositionX, ValueShape::Number, ""},
    {"anchoredPosition.y", AnimatedProperty::AnchoredPositionY, ValueShape::Number, ""},
    {"scale", AnimatedProperty::Scale, ValueShape::Vec3, ""},
    {"rotation", AnimatedProperty::Rotation, ValueShape::Number, ""},
    {"active", AnimatedProperty::Active, ValueShape::Flag, ""},
    {"Image.color", AnimatedProperty::ImageColor, ValueShape::Color, "Image"},
    {"Image.alpha", AnimatedProperty::ImageAlpha, ValueShape::Number, "Image"},
    {"Image.sprite", AnimatedProperty::ImageSprite, ValueShape::Sprite, "Image"},
    {"Text.color", AnimatedProperty::TextColor, ValueShape::Color, "Text"},
    {"InputGroup.alpha", AnimatedProperty::GroupAlpha, ValueShape::Number, "InputGroup"},
    {"InputGroup.interactable", AnimatedProperty::GroupInteractable, ValueShape::Flag,
     "InputGroup"},
    {"InputGroup.blocksTouches", AnimatedProperty::GroupBlocksTouches, ValueShape::Flag,
     "InputGroup"},
}};

}  // namespace

// The match is exact and case-sensitive.
const PropertyInfo* FindPropertyInfo(std::string_view name) {
  for (const PropertyInfo& p : properties)
    if (p.name == name) return &p;
  return nullptr;
}

// A property without a row gets the entry for "position", so every new enum value needs a row
// here.
const PropertyInfo& InfoOf(AnimatedProperty property) {
  for (const PropertyInfo& p : properties)
    if (p.property == property) return p;
  return properties[0];
}

}  // namespace engine
