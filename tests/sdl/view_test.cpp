#include <gtest/gtest.h>

#include "engine/sdl/CanvasView.h"

namespace engine::sdl {
namespace {

struct ViewCase {
  int width, height;
  float scale;
  Rect viewport;
};

TEST(SdlView, FitsTheReferenceCanvasKeepingItsAspectWithBarsOnTheFreeSides) {
  const ViewCase cases[] = {
      {540, 960, 0.5f, {0, 0, 540, 960}},      // phone-shaped: no bars
      {1080, 1920, 1.0f, {0, 0, 1080, 1920}},  // high-DPI drawable of the same window
      {1000, 960, 0.5f, {230, 0, 540, 960}},   // too wide: bars left and right
      {540, 1200, 0.5f, {0, 120, 540, 960}},   // too tall: bars above and below
  };
  for (const ViewCase& c : cases) {
    CanvasView view(CanvasView::kReferenceSize, c.width, c.height);
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    EXPECT_FLOAT_EQ(view.Scale(), c.scale);
    EXPECT_EQ(view.Viewport(), c.viewport);
  }
}

TEST(SdlView, MapsCanvasPointsYUpToPixelsYDownAndBack) {
  CanvasView view(CanvasView::kReferenceSize, 1000, 960);
  EXPECT_EQ(view.ToPixels({0, 0}), (Vec2{230, 960})) << "the canvas's lower-left corner";
  EXPECT_EQ(view.ToPixels({1080, 1920}), (Vec2{770, 0})) << "its upper-right corner";
  for (Vec2 p : {Vec2{0, 0}, Vec2{540, 960}, Vec2{100.5f, 1800}}) {
    Vec2 back = view.ToCanvas(view.ToPixels(p));
    EXPECT_NEAR(back.x, p.x, 1e-3);
    EXPECT_NEAR(back.y, p.y, 1e-3);
  }
  // A click on a bar lands outside the canvas, where nothing can be hit.
  EXPECT_LT(view.ToCanvas({10, 480}).x, 0);
}

TEST(SdlView, AnEmptyWindowHasNoCanvas) {
  CanvasView view(CanvasView::kReferenceSize, 0, 0);
  EXPECT_EQ(view.Scale(), 0);
  EXPECT_EQ(view.ToCanvas({5, 5}), (Vec2{0, 0}));
}

}  // namespace
}  // namespace engine::sdl
