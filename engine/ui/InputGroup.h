#pragma once

#include "engine/core/Component.h"

namespace engine {

// Decides for its object and everything below it: how opaque they draw (alpha multiplies down
// the tree), whether their widgets take input (interactable), and whether touches stop here
// (blocks touches; when off, touches pass through the whole subtree to what lies beneath).
// A group that blocks also catches touches on its own rectangle.
class InputGroup : public Component {
 public:
  float Alpha() const { return alpha; }
  void SetAlpha(float a);
  bool Interactable() const { return interactable; }
  void SetInteractable(bool on);
  bool BlocksTouches() const { return blocksTouches; }
  void SetBlocksTouches(bool on);

  // Over the object and its ancestors (enabled groups only).
  static float AlphaAt(const GameObject& object);
  static bool InteractableAt(const GameObject& object);
  static bool BlocksTouchesAt(const GameObject& object);

  void Configure(const Node& node) override;

 private:
  float alpha = 1;
  bool interactable = true;
  bool blocksTouches = true;
};

}  // namespace engine
