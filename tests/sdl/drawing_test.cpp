#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/media/Picture.h"
#include "engine/sdl/DesktopApp.h"
#include "engine/sdl/DesktopHost.h"
#include "engine/sdl/SceneRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "tests/sdl/FixtureWorld.h"
#include "tests/sdl/ImageCompare.h"
#include "tests/sdl/SdlTestWorld.h"

namespace engine::sdl {
namespace {

using sdl_testing::FixtureWorld;

// Draws the world's scene once into a PNG (in the test's working folder, to look at).
std::shared_ptr<Texture> Shoot(World& world, const std::string& name,
                               Renderer renderer = Renderer::Automatic) {
  DesktopOptions options;
  options.renderer = renderer;
  options.screenshot = std::filesystem::current_path() / ("sdl-" + name + ".png");
  options.screenshotAfter = 0.1;
  if (RunDesktop(world, options) != 0) return nullptr;
  return sdl_testing::ReadPng(options.screenshot);
}

const std::filesystem::path kReference = sdl_testing::FixturesDir() / "fixture.png";

TEST(SdlDrawing, TheFixtureSceneLooksLikeItsReferenceDrawnByEitherRenderer) {
  for (Renderer renderer : {Renderer::GraphicsCard, Renderer::Software}) {
    const std::string name = renderer == Renderer::Software ? "software" : "gpu";
    FixtureWorld fixture;
    ASSERT_TRUE(fixture.log.Errors().empty()) << ::testing::PrintToString(fixture.log.Errors());
    std::shared_ptr<Texture> shot = Shoot(fixture.world, "fixture-" + name, renderer);
    ASSERT_TRUE(shot) << name;
    if (sdl_testing::UpdatingReferences() && renderer == Renderer::GraphicsCard)
      std::filesystem::copy_file(shot->Name(), kReference,
                                 std::filesystem::copy_options::overwrite_existing);
    std::shared_ptr<Texture> reference = sdl_testing::ReadPng(kReference);
    ASSERT_TRUE(reference) << kReference;
    sdl_testing::ImageDifference d = sdl_testing::Compare(*shot, *reference);
    EXPECT_TRUE(d.sameSize) << name;
    EXPECT_LT(d.Share(), 0.002) << name << ": " << d.Describe() << "; see " << shot->Name();
  }
}

// What the window shows, read back.
std::vector<std::uint8_t> OnScreen(DesktopApp& app) {
  std::vector<std::uint8_t> rgba;
  int w = 0, h = 0;
  app.GetWindow().GetSurface().ReadPixels(rgba, w, h);
  return rgba;
}

TEST(SdlDrawing, FramesThatDrawOnlyWhatChangedLeaveTheScreenAsAWholeFrameWould) {
  FixtureWorld fixture;
  DesktopOptions options;
  options.renderer = Renderer::Software;
  DesktopApp app(fixture.world, options);
  ASSERT_TRUE(app.Open());
  auto settle = [&] {
    sdl_testing::TickUntil(
        app, [] { return false; }, 0.15);
  };
  settle();
  const long whole = long(app.GetWindow().OutputWidth()) * app.GetWindow().OutputHeight();
  struct Change {
    const char* what;
    void (*apply)(FixtureWorld&);
  };
  const Change changes[] = {
      {"a letter typed",
       [](FixtureWorld& f) {
         f.Object("Canvas/English").GetComponent<Text>()->SetText("Hello, Amourette!\nLeft");
       }},
      {"a turned picture turned on",
       [](FixtureWorld& f) { f.Object("Canvas/Heart").GetTransform().SetLocalRotation(40); }},
      {"a picture moved",
       [](FixtureWorld& f) {
         Transform& t = f.Object("Canvas/TintedStar").GetTransform();
         t.SetAnchoredPosition(t.AnchoredPosition() + Vec2{-300, -500});
       }},
      {"a panel faded", [](FixtureWorld& f) { f.Object("Canvas/Faded").SetActive(false); }},
      {"a label changed colour",
       [](FixtureWorld& f) {
         f.Object("Canvas/Button/Label").GetComponent<Text>()->SetColor({1, 0, 0, 0.5f});
       }},
  };
  for (const Change& change : changes) {
    long drawn = app.DrawnFrames();
    change.apply(fixture);
    settle();
    ASSERT_GT(app.DrawnFrames(), drawn) << change.what;
    EXPECT_LT(app.Renderer().DrawnPixels(), whole / 2) << change.what << ": only a part drawn";
    std::vector<std::uint8_t> partly = OnScreen(app);
    app.RequestRedraw();
    settle();
    EXPECT_EQ(app.Renderer().DrawnPixels(), whole);
    std::vector<std::uint8_t> wholly = OnScreen(app);
    ASSERT_EQ(partly.size(), wholly.size());
    size_t differing = 0;
    for (size_t i = 0; i < partly.size(); ++i)
      if (std::abs(int(partly[i]) - int(wholly[i])) > 1) ++differing;
    EXPECT_EQ(differing, 0u) << change.what;
  }
}

TEST(SdlDrawing, TheWindowHoldsNoPictureTheGameLetGo) {
  FixtureWorld fixture;
  auto painted = std::make_shared<Texture>(8, 8, TextureFormat::RGBA, "painted");
  std::weak_ptr<Texture> weak = painted;
  GameObject* shown = fixture.world.CreateObject("Painted", &fixture.Object("Canvas"));
  shown->GetTransform().SetSizeDelta({200, 200});
  shown->AddComponent<Image>()->SetSprite(
      std::make_shared<Picture>("painted", std::move(painted), PixelRect{0, 0, 8, 8}));
  DesktopApp app(fixture.world, {});
  ASSERT_TRUE(app.Open());
  ASSERT_TRUE(sdl_testing::TickUntil(app, [&] { return app.DrawnFrames() >= 1; }));
  size_t copies = app.Renderer().Textures().Size();
  long drawn = app.DrawnFrames();
  fixture.world.Destroy(shown);
  // The last frame drawn still names it, to be compared with the next: it does not keep it.
  EXPECT_TRUE(sdl_testing::TickUntil(app, [&] { return weak.expired(); }))
      << "a scene's pictures are freed when the scene lets them go";
  EXPECT_TRUE(
      sdl_testing::TickUntil(app, [&] { return app.Renderer().Textures().Size() == copies - 1; }));
  EXPECT_TRUE(sdl_testing::TickUntil(app, [&] { return app.DrawnFrames() > drawn; }))
      << "the picture gone from the screen too";
}

TEST(SdlDrawing, TheComparisonCatchesAWrongTintAMovedButtonAndAMissingText) {
  std::shared_ptr<Texture> reference = sdl_testing::ReadPng(kReference);
  ASSERT_TRUE(reference);
  struct Fault {
    const char* name;
    void (*apply)(FixtureWorld&);
  };
  const Fault faults[] = {
      {"tint",
       [](FixtureWorld& f) {
         f.Object("Canvas/TintedStar").GetComponent<Image>()->SetColor({1, 0.2f, 0.2f, 0.8f});
       }},
      {"moved",
       [](FixtureWorld& f) {
         Transform& t = f.Object("Canvas/Button").GetTransform();
         t.SetAnchoredPosition(t.AnchoredPosition() + Vec2{40, 0});
       }},
      {"text",
       [](FixtureWorld& f) { f.Object("Canvas/Arabic").GetComponent<Text>()->SetText(""); }},
  };
  for (const Fault& fault : faults) {
    FixtureWorld fixture;
    fault.apply(fixture);
    std::shared_ptr<Texture> shot = Shoot(fixture.world, std::string("fault-") + fault.name);
    ASSERT_TRUE(shot);
    EXPECT_GT(sdl_testing::Compare(*shot, *reference).Share(), 0.002) << fault.name;
  }
}

TEST(SdlDrawing, DrawsOnlyWhenSomethingChangedAndRendersTextOnlyWhenItChanges) {
  FixtureWorld fixture;
  DesktopApp app(fixture.world, {});
  ASSERT_TRUE(app.Open());
  auto settle = [&] {
    sdl_testing::TickUntil(
        app, [] { return false; }, 0.3);
  };
  settle();
  long drawn = app.DrawnFrames();
  int renders = app.Renderer().Texts().Renders();
  EXPECT_GE(drawn, 1);
  long looks = app.Looks();
  settle();
  EXPECT_EQ(app.DrawnFrames(), drawn) << "a still scene is not drawn again";
  EXPECT_EQ(app.Looks(), looks) << "nor read again";

  Text* label = fixture.Object("Canvas/Button/Label").GetComponent<Text>();
  label->SetColor({1, 1, 0, 1});
  settle();
  EXPECT_EQ(app.DrawnFrames(), drawn + 1) << "a change is drawn once";
  EXPECT_EQ(app.Renderer().Texts().Renders(), renders) << "a colour does not render the text again";

  label->SetText("Pressed");
  settle();
  EXPECT_EQ(app.Renderer().Texts().Renders(), renders + 1);
  fixture.Object("Canvas/Heart").GetTransform().SetLocalRotation(30);
  settle();
  EXPECT_EQ(app.DrawnFrames(), drawn + 3) << "motion is drawn";
  EXPECT_EQ(app.Renderer().Texts().Renders(), renders + 1);
}

TEST(SdlDrawing, LiveParticlesAreDrawnEveryFrameUntilTheyHaveDied) {
  FixtureWorld fixture("Particles");
  ParticleSystem* sparks = fixture.Object("Canvas/Sparks").GetComponent<ParticleSystem>();
  DesktopApp app(fixture.world, {});
  ASSERT_TRUE(app.Open());
  ASSERT_TRUE(sdl_testing::TickUntil(app, [&] { return !sparks->Particles().empty(); }));
  sdl_testing::TickUntil(
      app, [] { return false; }, 0.1);
  size_t alive = sparks->Particles().size();
  EXPECT_EQ(alive, 12u);
  EXPECT_EQ(app.LastDrawn().size(), alive) << "one picture per particle";
  // Frames are counted, not timed: a busy machine may draw only a couple in a tenth of a second.
  long framesWhileAlive = app.DrawnFrames();
  EXPECT_TRUE(sdl_testing::TickUntil(
      app, [&] { return app.DrawnFrames() >= framesWhileAlive + 2; }, 2))
      << "particles move on their own";

  ASSERT_TRUE(sdl_testing::TickUntil(
      app, [&] { return !sparks->IsAlive(); }, 2));
  sdl_testing::TickUntil(
      app, [] { return false; }, 0.1);
  long after = app.DrawnFrames();
  EXPECT_TRUE(app.LastDrawn().empty());
  sdl_testing::TickUntil(
      app, [] { return false; }, 0.3);
  EXPECT_EQ(app.DrawnFrames(), after) << "nothing moves any more";
}

TEST(SdlDrawing, AnAnimatorLeavingAStillPoseByItselfIsDrawnWithoutInput) {
  FixtureWorld fixture("Animated");
  ASSERT_TRUE(fixture.log.Errors().empty()) << ::testing::PrintToString(fixture.log.Errors());
  Image* lamp = fixture.Object("Canvas/Lamp").GetComponent<Image>();
  DesktopApp app(fixture.world, {});
  ASSERT_TRUE(app.Open());
  ASSERT_TRUE(sdl_testing::TickUntil(app, [&] { return app.DrawnFrames() >= 1; }));
  long steps = app.Steps();
  EXPECT_TRUE(sdl_testing::TickUntil(
      app,
      [&] {
        return lamp->GetColor() == Color{1, 0, 0, 1};
      },
      2));
  sdl_testing::TickUntil(
      app, [] { return false; }, 0.05);
  ASSERT_FALSE(app.LastDrawn().empty());
  EXPECT_EQ(app.LastDrawn().front().color, (Color{1, 0, 0, 1})) << "the change is on screen";
  EXPECT_LT(app.Steps() - steps, 20)
      << "the still while is looked at now and then, not every frame";
}

}  // namespace
}  // namespace engine::sdl
