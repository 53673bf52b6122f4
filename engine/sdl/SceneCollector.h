#pragma once

#include <memory>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/sdl/CanvasView.h"
#include "engine/sdl/DrawList.h"
#include "engine/sdl/SoundOutput.h"

namespace engine {
class World;
class SoundPlayer;
class Picture;
struct UiElement;
}  // namespace engine

namespace engine::sdl {

// Reads the world into what the desktop shows and plays: the shown interface objects
// (engine::CollectUiElements, back to front) become the draw list; the sound players become
// voices. It also tells the loop what moves on its own.
class SceneCollector {
 public:
  SceneCollector();

  void Collect(World& world, DrawList& out);
  // The screen's size the canvases should know (Canvas::SetScreenSize); whether one that
  // drew in the last Collect does not know it yet (a new one: its world is to be told).
  void SetScreenSize(Vec2 pixels) { screenSize = pixels; }
  bool CanvasesUnsized() const { return canvasesUnsized; }
  void CollectVoices(World& world, std::vector<Voice>& out);

  // Live particles move although nothing changes the scene.
  bool Moving() const { return moving; }
  // An input field has the focus: typed text is wanted.
  bool WantsText() const { return wantsText; }
  // Where that field is, in canvas points (the input method puts its candidates beside it).
  Rect FocusedRect() const { return focusedRect; }
  // Game time at which something wants a frame although nothing else is due (a one-shot sound
  // ends, an animator may move on by itself); infinity when nothing does.
  double NextWake(World& world);

 private:
  void AddWidgets(const UiElement& e, DrawList& out);

  std::shared_ptr<const Picture> dot;  // a soft round dot for particles without a picture
  bool moving = false;
  bool wantsText = false;
  Rect focusedRect;
  bool animated = false;
  bool animatedKnown = false;
  unsigned animatedAt = 0;  // the world's change count when animators were looked for
  Vec2 screenSize;
  bool canvasesUnsized = false;
  double soundWake = 1e300;
  std::vector<Ref<SoundPlayer>> players;
  bool playersFound = false;
  unsigned playersFoundAt = 0;  // the world's change count when they were found
};

}  // namespace engine::sdl
