/*
 * Runs scenes through DesktopApp, or through RunDesktop for a saved screenshot, and checks what
 * was drawn. Pictures are judged against a reference PNG by their share of differing blocks, or by
 * reading the window's pixels back. Other tests watch the app's counters of frames, steps and text
 * renders: they take a baseline after the first drawing, make a change, tick the app with
 * TickUntil and compare. A change has to be followed by such ticks before its result is checked.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/media/Picture.h"
#include "engine/scene/ResourceScenes.h"
#include "engine/sdl/DesktopApp.h"
#include "engine/sdl/DesktopHost.h"
#include "engine/sdl/SceneRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "tests/sdl/FixtureWorld.h"
#include "tests/sdl/ImageCompare.h"
#include "tests/sdl/SdlTestWorld.h"
#include "tests/support/TempFolder.h"

namespace engine::sdl {
namespace {

using sdl_testing::FixtureWorld;

// Draws the world's scene once into a PNG (in the test's working folder, to look at).
std::shared_ptr<Texture> Shoot(World& world, const std::string& name,
                               Renderer renderer = Renderer::Automatic) {
  // The picture is read back from the file the run wrote. ReadPng passes that file's path on as
  // the texture's name, so callers can use Name() to find the file again. Null means that the run
  // returned an error or that the file was missing or empty.
  DesktopOptions options;
  options.renderer = renderer;
  options.screenshot = std::filesystem::current_path() / ("sdl-" + name + ".png");
  options.screenshotAfter = 0.1;
  if (RunDesktop(world, options) != 0) return nullptr;
  return sdl_testing::ReadPng(options.screenshot);
}

const std::filesystem::path kReference = sdl_testing::FixturesDir() / "fixture.png";

TEST(SdlDrawing, TheFixtureSceneLooksLikeItsReferenceDrawnByEitherRenderer) {
  // The graphics card comes first, so when references are being updated its picture is already in
  // place as the new reference by the time the software renderer's is compared with it.
  for (Renderer renderer : {Renderer::GraphicsCard, Renderer::Software}) {
    const std::string name = renderer == Renderer::Software ? "software" : "gpu";
    FixtureWorld fixture;
    ASSERT_TRUE(fixture.log.Errors().empty()) << ::testing::PrintToString(fixture.log.Errors());
    std::shared_ptr<Texture> shot = Shoot(fixture.world, "fixture-" + name, renderer);
    ASSERT_TRUE(shot) << name;
    // Only the graphics card's picture becomes the reference; the software renderer has to match
    // that same file.
    if (sdl_testing::UpdatingReferences() && renderer == Renderer::GraphicsCard)
      std::filesystem::copy_file(shot->Name(), kReference,
                                 std::filesystem::copy_options::overwrite_existing);
    std::shared_ptr<Texture> reference = sdl_testing::ReadPng(kReference);
    ASSERT_TRUE(reference) << kReference;
    sdl_testing::ImageDifference d = sdl_testing::Compare(*shot, *reference);
    EXPECT_TRUE(d.sameSize) << name;
    // A 540 x 960 picture has 135 * 240 = 32400 blocks, so at most 64 of them may differ. Pictures
    // of different size have no blocks counted and a share of 1, so they fail here as well.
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
  // The condition is never true, so this ticks for the full 0.15 seconds and its false result
  // means nothing.
  auto settle = [&] {
    sdl_testing::TickUntil(
        app, [] { return false; }, 0.15);
  };
  settle();
  // The area of a complete frame, the yardstick for DrawnPixels below. The width is widened to
  // long before the multiplication.
  const long whole = long(app.GetWindow().OutputWidth()) * app.GetWindow().OutputHeight();
  struct Change {
    const char* what;
    void (*apply)(FixtureWorld&);
  };
  // The changes pile up on one fixture: each starts from the screen the earlier ones left, so
  // their order matters when one is added or moved.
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
  // Each change is drawn twice: first as the app does by itself, which must cover less than half
  // the screen, then as a whole frame forced by RequestRedraw. The two screens must agree, or the
  // partial frame left something stale behind.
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
    // This counts channel bytes, not pixels. A byte may be off by 1, so 200 against 201 passes
    // while 200 against 202 counts as differing.
    for (size_t i = 0; i < partly.size(); ++i)
      if (std::abs(int(partly[i]) - int(wholly[i])) > 1) ++differing;
    EXPECT_EQ(differing, 0u) << change.what;
  }
}

// A scene loading in the background has its pictures read while the frames before it run;
// its first frame draws them, right way up, and lets them go.
TEST(SdlDrawing, AScenesBackgroundIsReadWhileItLoadsInTheBackgroundAndDrawnOnItsFirstFrame) {
  testing_support::TempFolder folder;
  // Four quarters of their own colours.
  constexpr int kSide = 64;
  Texture quarters(kSide, kSide, TextureFormat::RGB, "Backgrounds/Quarters");
  std::vector<std::uint8_t> pixels;
  const std::uint8_t colours[4][3] = {{220, 30, 40}, {30, 200, 60}, {40, 50, 210}, {240, 240, 240}};
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      // The index is 2 for the later rows plus 1 for the right half: x = 40, y = 10 gives 0 * 2 +
      // 1 = 1, the second colour. The check at the end numbers the quarters the same way, and as
      // all four differ, a flipped or mirrored picture would fail it.
      const std::uint8_t* c = colours[(y >= kSide / 2) * 2 + (x >= kSide / 2)];
      pixels.insert(pixels.end(), c, c + 3);
    }
  quarters.SetPixels(pixels);
  std::vector<std::uint8_t> png = quarters.EncodePng();
  // The length is passed explicitly because a PNG contains zero bytes, where a plain C string
  // would end.
  folder.Write("Backgrounds/Quarters.png",
               std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
  folder.Write("Scenes/BuildList.txt", "Start\nQuarters\n");
  folder.Write("Scenes/Start.scene", "<scene><object name=\"Camera\"/></scene>");
  folder.Write("Scenes/Quarters.scene", R"(<scene>
  <object name="Canvas">
    <rect anchorMin="0 0" anchorMax="1 1" size="0 0"/>
    <component class="Canvas"/>
    <object name="Background">
      <rect anchorMin="0 0" anchorMax="1 1" size="0 0"/>
      <component class="Image" sprite="Backgrounds/Quarters"/>
    </object>
  </object>
</scene>)");

  // The same steps as in FixtureWorld, leaving out the settings, with the temporary folder
  // supplying the resources.
  LogCapture log;
  World world;
  RegisterEngineComponents(world.Registry());
  auto resources = std::make_shared<Resources>();
  resources->AddFolder(folder.Path());
  world.SetResources(resources);
  UseResourceScenes(world, resources);
  ASSERT_TRUE(world.Scenes().LoadImmediately("Start"));
  DesktopOptions options;
  options.renderer = Renderer::Software;
  DesktopApp app(world, options);
  ASSERT_TRUE(app.Open());
  ASSERT_TRUE(sdl_testing::TickUntil(app, [&] { return app.Steps() >= 1; }));

  std::shared_ptr<SceneLoad> load = world.Scenes().LoadSceneAsync("Quarters");
  // Holds the scene back so that the reading ahead can be observed before the scene becomes
  // active. The wait below therefore asks for a progress of 0.9 and not for 1.
  load->SetAllowSceneActivation(false);
  // Something changes every frame meanwhile, as a loading screen's bar does.
  auto changing = [&](bool done) {
    world.MarkChanged();
    return done;
  };
  ASSERT_TRUE(sdl_testing::TickUntil(app, [&] { return changing(load->Progress() >= 0.9f); }));
  EXPECT_EQ(app.ReadingAheadFor(), "Quarters");
  load->SetAllowSceneActivation(true);
  // Both conditions are needed in the wait that follows: the active scene's name could change
  // before a frame shows it, and a new frame alone could still show the old scene.
  const long drawnBefore = app.DrawnFrames();
  ASSERT_TRUE(sdl_testing::TickUntil(app, [&] {
    return changing(world.Scenes().ActiveSceneName() == "Quarters" &&
                    app.DrawnFrames() > drawnBefore);
  }));
  EXPECT_EQ(app.ReadingAheadFor(), "");

  std::vector<std::uint8_t> rgba;
  int w = 0, h = 0;
  app.GetWindow().GetSurface().ReadPixels(rgba, w, h);
  ASSERT_EQ(rgba.size(), std::size_t(w) * h * 4);
  for (int quarter = 0; quarter < 4; ++quarter) {
    // Samples the middle of each quarter, far from the edges where colours meet. With a 540 x 960
    // output, x is 135 or 135 + 270 = 405, and y is 240 or 240 + 480 = 720.
    const int x = w / 4 + (quarter % 2) * w / 2, y = h / 4 + (quarter / 2) * h / 2;
    const std::uint8_t* at = rgba.data() + (std::size_t(y) * w + x) * 4;
    // Red, green and blue must match exactly; alpha is left out.
    EXPECT_EQ(std::vector<int>(at, at + 3),
              std::vector<int>(colours[quarter], colours[quarter] + 3))
        << "quarter " << quarter;
  }
  EXPECT_TRUE(log.Errors().empty()) << ::testing::PrintToString(log.Errors());
}

TEST(SdlDrawing, TheWindowHoldsNoPictureTheGameLetGo) {
  FixtureWorld fixture;
  auto painted = std::make_shared<Texture>(8, 8, TextureFormat::RGBA, "painted");
  // A weak pointer watches the texture without keeping it alive. The shared pointer is moved into
  // the Picture below, so the test itself holds no reference that would stop it from expiring.
  std::weak_ptr<Texture> weak = painted;
  GameObject* shown = fixture.world.CreateObject("Painted", &fixture.Object("Canvas"));
  shown->GetTransform().SetSizeDelta({200, 200});
  shown->AddComponent<Image>()->SetSprite(
      std::make_shared<Picture>("painted", std::move(painted), PixelRect{0, 0, 8, 8}));
  DesktopApp app(fixture.world, {});
  ASSERT_TRUE(app.Open());
  ASSERT_TRUE(sdl_testing::TickUntil(app, [&] { return app.DrawnFrames() >= 1; }));
  // Taken while the painted picture is on screen. Once its object is destroyed the count must fall
  // by exactly one, say from 5 to 4, so the textures still in use have to stay.
  size_t copies = app.Renderer().Textures().Size();
  long drawn = app.DrawnFrames();
  // The pointer must not be used after this; the checks below go through the weak pointer and the
  // counters.
  fixture.world.Destroy(shown);
  // The last frame drawn still names it, to be compared with the next: it does not keep it.
  EXPECT_TRUE(sdl_testing::TickUntil(app, [&] { return weak.expired(); }))
      << "a scene's pictures are freed when the scene lets them go";
  EXPECT_TRUE(
      sdl_testing::TickUntil(app, [&] { return app.Renderer().Textures().Size() == copies - 1; }));
  EXPECT_TRUE(sdl_testing::TickUntil(app, [&] { return app.DrawnFrames() > drawn; }))
      << "the picture gone from the screen too";
}

// The counterpart of the reference test: it uses the same limit of 0.002 from the other side, to
// prove that the limit is tight enough to notice one wrong element. Loosening the limit there
// means checking it here too.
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
    // A new world for each fault, so that every picture differs from the reference by that fault
    // alone.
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
  // Always runs its full 0.3 seconds, which gives the app time to draw more frames than it should,
  // if it were going to.
  auto settle = [&] {
    sdl_testing::TickUntil(
        app, [] { return false; }, 0.3);
  };
  // The first drawing, with its text renders, has to be over before the baselines are taken, or it
  // would be counted as a result of the later changes.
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
  // Three changes since the baseline, the colour, the text and the rotation, give one frame each:
  // a count of 1 becomes 4. Only the new text adds a render.
  EXPECT_EQ(app.DrawnFrames(), drawn + 3) << "motion is drawn";
  EXPECT_EQ(app.Renderer().Texts().Renders(), renders + 1);
}

TEST(SdlDrawing, LiveParticlesAreDrawnEveryFrameUntilTheyHaveDied) {
  FixtureWorld fixture("Particles");
  ParticleSystem* sparks = fixture.Object("Canvas/Sparks").GetComponent<ParticleSystem>();
  DesktopApp app(fixture.world, {});
  ASSERT_TRUE(app.Open());
  ASSERT_TRUE(sdl_testing::TickUntil(app, [&] { return !sparks->Particles().empty(); }));
  // The wait above ends as soon as the particles exist, perhaps before a frame shows them; these
  // extra ticks let LastDrawn catch up.
  sdl_testing::TickUntil(
      app, [] { return false; }, 0.1);
  size_t alive = sparks->Particles().size();
  EXPECT_EQ(alive, 12u);
  // This equality also requires that the scene draws nothing besides its particles, so adding
  // another visible object to it would break the test.
  EXPECT_EQ(app.LastDrawn().size(), alive) << "one picture per particle";
  // Frames are counted, not timed: a busy machine may draw only a couple in a tenth of a second.
  long framesWhileAlive = app.DrawnFrames();
  EXPECT_TRUE(sdl_testing::TickUntil(
      app, [&] { return app.DrawnFrames() >= framesWhileAlive + 2; }, 2))
      << "particles move on their own";

  ASSERT_TRUE(sdl_testing::TickUntil(
      app, [&] { return !sparks->IsAlive(); }, 2));
  // Leaves time for the frame without particles to be drawn, so that it falls before the baseline
  // and not into the still period checked after it.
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
  // Counted from the first drawn frame, so the steps needed to get there do not use up the limit
  // of 20 below.
  long steps = app.Steps();
  EXPECT_TRUE(sdl_testing::TickUntil(
      app,
      [&] {
        return lamp->GetColor() == Color{1, 0, 0, 1};
      },
      2));
  // The wait above stops when the component has its new colour, which may be before that colour is
  // drawn. These ticks let the frame follow.
  sdl_testing::TickUntil(
      app, [] { return false; }, 0.05);
  ASSERT_FALSE(app.LastDrawn().empty());
  EXPECT_EQ(app.LastDrawn().front().color, (Color{1, 0, 0, 1})) << "the change is on screen";
  // At 60 steps a second, stepping on every frame would use up this limit in a third of a second.
  EXPECT_LT(app.Steps() - steps, 20)
      << "the still while is looked at now and then, not every frame";
}

}  // namespace
}  // namespace engine::sdl
