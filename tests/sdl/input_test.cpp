/*
 * Feeds SDL events into the queue and checks that the widgets of the "Inputs" scene react as to a
 * real user. The fixture opens the app and waits for a first frame; helpers then turn an object's
 * place on the canvas into a window point and push mouse or text events there. Pushed events wait
 * in SDL's queue until the app is ticked, so each test ticks with TickUntil before checking a
 * widget.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/sdl/DesktopApp.h"
#include "engine/sdl/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "tests/sdl/FixtureWorld.h"
#include "tests/sdl/SdlTestWorld.h"

namespace engine::sdl {
namespace {

using sdl_testing::PushMouseButton;
using sdl_testing::TickUntil;

struct SdlInput : ::testing::Test {
  sdl_testing::FixtureWorld fixture{"Inputs"};
  // Built from the fixture's world, so it must stay declared after the fixture; it is then also
  // destroyed first.
  DesktopApp app{fixture.world, {}};

  void SetUp() override {
    ASSERT_TRUE(app.Open());
    ASSERT_TRUE(TickUntil(app, [&] { return app.DrawnFrames() >= 1; }));
  }
  // The window point (SDL's mouse coordinates) over a canvas point.
  SDL_Point WindowPoint(Vec2 canvas) const {
    Vec2 px = app.GetWindow().View().ToPixels(canvas);
    float k = app.GetWindow().PixelsPerPoint();
    // Adding 0.5 before the cast rounds to the nearest point: pixel 301 at 2 pixels per point
    // gives 150.5, then 151.
    return {int(px.x / k + 0.5f), int(px.y / k + 0.5f)};
  }
  // The fraction runs from 0 to 1 across the object's rectangle, with y growing upwards. At x =
  // 100 and width 200, 0.25 gives 150. Values outside that range give points beside the object.
  SDL_Point At(const std::string& path, Vec2 fraction = {0.5f, 0.5f}) {
    Rect r = fixture.Object(path).GetTransform().WorldRect();
    return WindowPoint({r.x + r.width * fraction.x, r.y + r.height * fraction.y});
  }
  // Press and release are queued together, with no tick between them.
  void Click(SDL_Point p) {
    PushMouseButton(app, true, p.x, p.y);
    PushMouseButton(app, false, p.x, p.y);
  }
  void Motion(SDL_Point p) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = app.GetWindow().Id();
    e.motion.state = SDL_BUTTON_LMASK;
    e.motion.x = p.x;
    e.motion.y = p.y;
    SDL_PushEvent(&e);
  }
  void Type(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = app.GetWindow().Id();
    // Text that does not fit SDL's small fixed buffer is cut off, so longer input has to be sent
    // in several calls.
    SDL_strlcpy(e.text.text, utf8, sizeof(e.text.text));
    SDL_PushEvent(&e);
  }
};

TEST_F(SdlInput, AClickOnTheButtonAtItsScreenPositionRunsItsListener) {
  int clicks = 0;
  fixture.Object("Canvas/Button").GetComponent<Button>()->AddListener([&] { ++clicks; });
  Click(At("Canvas/Button", {0.5f, -0.2f}));  // just below it: nothing
  TickUntil(
      app, [] { return false; }, 0.2);
  EXPECT_EQ(clicks, 0);
  Click(At("Canvas/Button", {0.9f, 0.9f}));
  EXPECT_TRUE(TickUntil(app, [&] { return clicks > 0; }));
  EXPECT_EQ(clicks, 1);
}

TEST_F(SdlInput, PressingTheSliderSetsItsValueWhereThePointerIs) {
  Slider* slider = fixture.Object("Canvas/Slider").GetComponent<Slider>();
  Click(At("Canvas/Slider", {0.25f, 0.5f}));
  EXPECT_TRUE(TickUntil(app, [&] { return slider->Value() > 0; }));
  EXPECT_NEAR(slider->Value(), 0.25f, 0.01f);
}

TEST_F(SdlInput, DraggingTheScrollViewMovesItsContentAndScrollbar) {
  ScrollView* scroll = fixture.Object("Canvas/Scroll").GetComponent<ScrollView>();
  SDL_Point from = At("Canvas/Scroll", {0.75f, 0.5f});
  SDL_Point to = At("Canvas/Scroll", {0.0f, 0.5f});  // 600 canvas points to the left
  PushMouseButton(app, true, from.x, from.y);
  TickUntil(
      app, [] { return false; }, 0.05);
  for (int i = 1; i <= 6; ++i) {
    // Multiplying before dividing makes the sixth step land exactly on the target. From 300 to 0
    // the steps are 250, 200, 150, 100, 50 and 0.
    Motion({from.x + (to.x - from.x) * i / 6, from.y});
    TickUntil(
        app, [] { return false; }, 0.03);
  }
  PushMouseButton(app, false, to.x, to.y);
  TickUntil(
      app, [] { return false; }, 0.1);
  // The content is 1600 points wider than the viewport.
  EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 600.0f / 1600.0f, 0.01f);
  EXPECT_NEAR(fixture.Object("Canvas/Bar").GetComponent<Scrollbar>()->Value(), 600.0f / 1600.0f,
              0.01f);
}

TEST_F(SdlInput, AClickFocusesTheFieldWhichTakesTypedTextInAnyScript) {
  InputField* field = fixture.Object("Canvas/Name").GetComponent<InputField>();
  Click(At("Canvas/Name"));
  ASSERT_TRUE(TickUntil(app, [&] { return field->IsFocused(); }));
  TickUntil(
      app, [] { return false; }, 0.05);
  EXPECT_TRUE(SDL_IsTextInputActive()) << "typing is switched on for a focused field";

  Type("Zo\xC3\xAB ");
  Type("\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85 ");  // سلام
  Type("\xEC\x95\x88\xEB\x85\x95");           // 안녕
  // Sizes are in bytes: the pieces have 5, 9 and 6, together 20. The first two reach only 14, so
  // 18 needs the last one. Backspace then removes one whole three-byte syllable, leaving 17.
  EXPECT_TRUE(TickUntil(app, [&] { return field->GetText().size() >= 18; }));
  EXPECT_EQ(field->GetText(),
            "Zo\xC3\xAB \xD8\xB3\xD9\x84\xD8\xA7\xD9\x85 \xEC\x95\x88\xEB\x85\x95");
  sdl_testing::PushKey(SDLK_BACKSPACE, true);
  sdl_testing::PushKey(SDLK_BACKSPACE, false);
  EXPECT_TRUE(TickUntil(app, [&] { return field->GetText().size() < 18; }));
  EXPECT_EQ(field->GetText(), "Zo\xC3\xAB \xD8\xB3\xD9\x84\xD8\xA7\xD9\x85 \xEC\x95\x88");

  Click(At("Canvas/Background", {0.5f, 0.95f}));
  ASSERT_TRUE(TickUntil(app, [&] { return !field->IsFocused(); }));
  TickUntil(
      app, [] { return false; }, 0.05);
  EXPECT_FALSE(SDL_IsTextInputActive());
}

}  // namespace
}  // namespace engine::sdl
