#pragma once

#include <vector>

#include "engine/sdl/CanvasView.h"
#include "engine/sdl/DrawList.h"
#include "engine/sdl/SoundOutput.h"

namespace engine {
class World;
}

namespace engine::sdl {

// Reads the world's scene into what the desktop shows and plays: the draw list in drawing
// order and the voices of the sound players.
class SceneCollector {
 public:
  void Collect(World& world, const CanvasView& view, DrawList& out);
  void CollectVoices(World& world, std::vector<Voice>& out);
  // Something moves on its own although nothing changed the scene (live particles).
  bool Moving() const { return moving; }
  // An input field has the focus: typed text is wanted.
  bool WantsText() const { return wantsText; }

 private:
  bool moving = false;
  bool wantsText = false;
};

}  // namespace engine::sdl
