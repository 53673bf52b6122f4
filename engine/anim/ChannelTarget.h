#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/base/Ref.h"

namespace engine {

class Component;
class GameObject;
class Picture;

// One channel of a controller bound to the object and component it drives for one Animator.
class ChannelTarget {
 public:
  // Sprite value meaning "the picture the image had when the channel was bound".
  static constexpr int restSprite = -2;

  // Finds the channel's object below root and, for widget properties, its component. Returns
  // an empty text when bound, else what is missing (for the author's warning).
  std::string Bind(GameObject& root, const Channel& channel,
                   const std::vector<std::shared_ptr<const Picture>>* sprites);
  bool IsBound() const { return bound; }

  AnimValue Read(GameObject& root) const;
  // Writes the value unless the property already has it; true when it changed.
  bool Write(GameObject& root, const AnimValue& value) const;

 private:
  GameObject* Object(GameObject& root) const { return onRoot ? &root : object.Get(); }
  std::shared_ptr<const Picture> PictureOf(int sprite) const;
  void ReadWidget(AnimValue& value) const;
  bool WriteWidget(const AnimValue& value) const;

  AnimatedProperty property = AnimatedProperty::LocalPosition;
  ValueShape shape = ValueShape::Vec3;
  bool bound = false;
  bool onRoot = false;
  Ref<GameObject> object;
  Ref<Component> widget;  // the Image, Text or InputGroup of a widget property
  const std::vector<std::shared_ptr<const Picture>>* sprites = nullptr;
  std::shared_ptr<const Picture> restPicture;
};

}  // namespace engine
