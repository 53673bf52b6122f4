#include "engine/sdl/SceneCollector.h"

#include "engine/core/World.h"

namespace engine::sdl {

void SceneCollector::Collect(World& world, const CanvasView& view, DrawList& out) {
  out.clear();
  moving = false;
  wantsText = false;
  (void)world;
  (void)view;
}

void SceneCollector::CollectVoices(World& world, std::vector<Voice>& out) {
  out.clear();
  (void)world;
}

}  // namespace engine::sdl
