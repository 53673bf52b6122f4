#pragma once

#include <functional>
#include <memory>

#include "engine/anim/AnimValue.h"
#include "engine/anim/AnimatedProperty.h"

namespace engine {

class Component;
class Picture;

// How curves read and write a property of an interface widget (the component class named by
// the property, e.g. "Image" for "Image.color"). Sprite properties use the picture pair, all
// others the value pair.
struct WidgetAccess {
  std::function<AnimValue(const Component&)> get;
  std::function<void(Component&, const AnimValue&)> set;
  std::function<std::shared_ptr<const Picture>(const Component&)> getPicture;
  std::function<void(Component&, std::shared_ptr<const Picture>)> setPicture;
};

// Set once at start-up, when the widget classes are registered; curves on a property without
// access find nothing to drive (a warning when an Animator binds them).
void SetWidgetAccess(AnimatedProperty property, WidgetAccess access);
const WidgetAccess* FindWidgetAccess(AnimatedProperty property);

}  // namespace engine
