#pragma once

#include "engine/core/Component.h"
#include "engine/ui/ScreenFit.h"

namespace engine {

// The root of an interface tree. A root canvas is 1080 x 1920 canvas points, portrait, with its
// lower-left corner at the world origin, so world positions of interface objects are canvas
// points. It is scaled to the screen as a whole (ScreenFit). Canvases draw in ascending
// SortingOrder, ties in tree order; a canvas nested in another one draws as part of it unless
// it overrides the sorting.
class Canvas : public Component {
 public:
  static constexpr Vec2 kReferenceResolution = ScreenFit::kReference;

  int SortingOrder() const { return sortingOrder; }
  void SetSortingOrder(int order);
  bool OverrideSorting() const { return overrideSorting; }
  void SetOverrideSorting(bool on);
  // No canvas above it.
  bool IsRootCanvas() const;

  // The host tells the canvas the size of the screen in pixels; the canvas maps points.
  void SetScreenSize(Vec2 pixels);
  Vec2 ScreenSize() const { return fit.screen; }
  const ScreenFit& Fit() const { return fit; }
  Vec2 ScreenToCanvas(Vec2 screenPoint) const { return fit.ToCanvas(screenPoint); }
  Vec2 CanvasToScreen(Vec2 canvasPoint) const { return fit.ToScreen(canvasPoint); }
  // Tells every canvas of the world.
  static void SetScreenSize(World& world, Vec2 pixels);

  void Configure(const Node& node) override;
  void Awake() override;

 private:
  void PlaceAsRoot();

  int sortingOrder = 0;
  bool overrideSorting = false;
  ScreenFit fit;
};

}  // namespace engine
