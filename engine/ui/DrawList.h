#pragma once

#include <vector>

#include "engine/base/Math.h"
#include "engine/ui/ScreenFit.h"

namespace engine {

class World;
class GameObject;
class Canvas;
class Image;
class Text;
class Button;
class InputField;
class InputGroup;
class Slider;
class Scrollbar;
class SpriteMeshPart;
class ParticleSystem;

// One shown object that carries something to draw or touch, as the hosts see it: the desktop
// renderer draws these in order, the headless host prints and taps them. Pointers hold until
// the end of the frame; a widget pointer is null when the object has no such widget or it is
// disabled.
struct UiElement {
  GameObject* object = nullptr;
  int depth = 0;                   // levels below the top of the tree
  Rect rect;                       // in canvas points (world space), y up
  Rect screenRect;                 // on the screen: (x, y) top-left corner, y down
  float rotation = 0;              // world rotation, degrees
  Vec2 scale{1, 1};                // world scale
  float alpha = 1;                 // the input groups' alpha above it, multiplied
  bool hasClip = false;            // inside a scroll view's viewport
  Rect clip;                       // that viewport, canvas points
  bool onScreen = true;            // some of it lies on the canvas (and inside its clip)
  bool blocksTouches = true;       // no input group above lets touches through
  const Canvas* canvas = nullptr;  // the canvas it draws with; null outside canvases
  int sortingOrder = 0;

  Image* image = nullptr;
  Text* text = nullptr;
  Button* button = nullptr;
  InputField* inputField = nullptr;
  InputGroup* inputGroup = nullptr;
  Slider* slider = nullptr;
  Scrollbar* scrollbar = nullptr;
  SpriteMeshPart* spriteMesh = nullptr;
  ParticleSystem* particles = nullptr;
};

// Every shown object with a widget, back to front. Draw order is tree order (a later sibling
// is on top of an earlier one and of its subtree), with canvases in ascending sorting order
// (ties in tree order) and objects outside any canvas behind all canvases. The sprite-mesh
// parts of one figure (those under the same nearest interface object) swap places among
// themselves into their sorting order.
std::vector<UiElement> CollectUiElements(World& world, const ScreenFit& fit = {});

}  // namespace engine
