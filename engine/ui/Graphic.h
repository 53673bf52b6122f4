#pragma once

#include "engine/base/Math.h"
#include "engine/core/Component.h"

namespace engine {

class SettingsReader;

// What images and texts share: a colour, the tint a button lays over it, and whether it catches
// touches. Drawn only while enabled.
class Graphic : public Component {
 public:
  Color GetColor() const { return color; }
  void SetColor(Color c);
  // Laid over the colour by a button's state (pressed, not interactable); white by default.
  Color Tint() const { return tint; }
  void SetTint(Color c);
  // The colour to draw with: colour times tint.
  Color DrawColor() const;
  // A graphic that catches touches stops a tap from reaching what lies beneath it.
  bool RaycastTarget() const { return raycastTarget; }
  void SetRaycastTarget(bool on) { raycastTarget = on; }

 protected:
  explicit Graphic(Color color, bool raycastTarget) : color(color), raycastTarget(raycastTarget) {}
  // Reads "color", "raycastTarget" and "enabled".
  void ConfigureGraphic(const SettingsReader& read);

 private:
  Color color;
  Color tint;
  bool raycastTarget;
};

Color operator*(Color a, Color b);

}  // namespace engine
