/*
 * Checks where rectangles end up: anchors, pivots and offsets in Transform, rows placed by
 * HorizontalLayout, and the mapping between canvas and window in ScreenFit and Canvas. Canvas
 * coordinates have their origin at the lower left with y upwards, while screen coordinates count y
 * downwards from the top. WorldRect is read straight after a setter in the transform tests, so no
 * frame is needed there. Row tests either step a frame or rely on the layout's setters and Apply.
 */
#include <gtest/gtest.h>

#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/ScreenFit.h"
#include "tests/support/UiWorld.h"

namespace engine {
namespace {

// Compares with a small tolerance because the rectangles come out of chains of float arithmetic;
// the optional text names the case that failed.
void ExpectRect(Rect got, Rect want, const std::string& what = "") {
  EXPECT_NEAR(got.x, want.x, 1e-3) << what;
  EXPECT_NEAR(got.y, want.y, 1e-3) << what;
  EXPECT_NEAR(got.width, want.width, 1e-3) << what;
  EXPECT_NEAR(got.height, want.height, 1e-3) << what;
}

struct LayoutTest : ::testing::Test {
  testing_support::UiWorld ui;
};

TEST_F(LayoutTest, RootCanvasCoversTheReferenceResolutionFromTheOrigin) {
  ExpectRect(ui.canvas->GetTransform().WorldRect(), {0, 0, 1080, 1920});
  // Also when the scene put it elsewhere before it woke.
  GameObject* other = ui.world.CreateObject("Other");
  other->GetTransform().SetLocalPosition({300, 300, 0});
  // Adding the Canvas must reset the placement: the object was put at (300, 300) first, and the
  // rectangle is still expected at the origin.
  other->AddComponent<Canvas>();
  ExpectRect(other->GetTransform().WorldRect(), {0, 0, 1080, 1920});
}

TEST_F(LayoutTest, WorldRectanglesFollowAnchorsPivotAndCornerOffsets) {
  GameObject* panel = ui.Box("Panel", nullptr, {100, 200, 800, 1000});
  struct Case {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, position, size;
    Rect want;
  };
  // The panel spans x 100 to 900 and y 200 to 1200. For the inset corner the anchor is (900,
  // 1200), the offset moves the pivot to (890, 1180), and taking off the size gives (790, 1130).
  // For the stretched case the anchors span 800 by 500 and the negative size shrinks that to 760
  // by 480, centred, so it starts at (120, 210).
  const Case cases[] = {
      {"centred",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0, 0},
       {200, 100},
       {400, 650, 200, 100}},
      {"upper right corner, inset",
       {1, 1},
       {1, 1},
       {1, 1},
       {-10, -20},
       {100, 50},
       {790, 1130, 100, 50}},
      {"upper left corner", {0, 1}, {0, 1}, {0, 1}, {30, -40}, {200, 100}, {130, 1060, 200, 100}},
      {"stretched over the lower half, shrunk",
       {0, 0},
       {1, 0.5f},
       {0.5f, 0.5f},
       {0, 0},
       {-40, -20},
       {120, 210, 760, 480}},
      {"pivot off centre moves the rectangle, not the anchor",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0, 1},
       {0, 0},
       {200, 100},
       {500, 600, 200, 100}},
  };
  for (const Case& c : cases) {
    GameObject* o = ui.world.CreateObject(c.name, panel);
    Transform& t = o->GetTransform();
    t.SetAnchors(c.anchorMin, c.anchorMax);
    // The pivot is the point of the rectangle that sits on the anchor plus offset. With pivot (0,
    // 1) the upper-left corner lands on the panel's centre (500, 700), so the lower edge is at
    // 600.
    t.SetPivot(c.pivot);
    t.SetSizeDelta(c.size);
    t.SetAnchoredPosition(c.position);
    ExpectRect(t.WorldRect(), c.want, c.name);
  }

  // Corner offsets: a menu fills exactly what its anchors give with both at zero.
  GameObject* menu = ui.world.CreateObject("Menu", panel);
  Transform& m = menu->GetTransform();
  m.SetAnchors({0, 0}, {1, 1});
  // Size and position get arbitrary values first, so the test shows that setting both corner
  // offsets fully replaces them.
  m.SetSizeDelta({123, 45});
  m.SetAnchoredPosition({7, 8});
  m.SetOffsetMin({0, 0});
  m.SetOffsetMax({0, 0});
  ExpectRect(m.WorldRect(), {100, 200, 800, 1000}, "offsets zero");
  // The lower-left corner moves in to (110, 220) and the upper-right one to (900 - 30, 1200 - 40)
  // = (870, 1160), which leaves 760 by 940.
  m.SetOffsetMin({10, 20});
  m.SetOffsetMax({-30, -40});
  ExpectRect(m.WorldRect(), {110, 220, 760, 940}, "offsets inset");

  // Children follow their parent, its scale included.
  panel->GetTransform().SetLocalScale({0.5f, 0.5f, 1});
  // The panel scales about its lower-left corner (100, 200): the menu's distance of (10, 20) from
  // it becomes (5, 10), and its size is halved too.
  ExpectRect(m.WorldRect(), {105, 210, 380, 470}, "half-size parent");
}

TEST_F(LayoutTest, ReparentingKeepsTheWorldPlaceOrTheLocalValues) {
  GameObject* holderA = ui.Box("HolderA", nullptr, {100, 100, 300, 200});
  GameObject* holderB = ui.Box("HolderB", nullptr, {600, 1200, 400, 300});
  // Gives HolderB a child already, so that the box arriving as the last child has index 1 and not
  // 0.
  ui.world.CreateObject("Other", holderB);
  GameObject* box = ui.world.CreateObject("TexBox", holderA);
  Transform& t = box->GetTransform();
  t.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  t.SetPivot({0.5f, 0});
  t.SetSizeDelta({280, 150});
  t.SetAnchoredPosition({0, 0});
  // The anchor is HolderA's centre (250, 200). The pivot is the middle of the lower edge, so the
  // left side is at 250 - 140 = 110 and the bottom at 200.
  ExpectRect(t.WorldRect(), {110, 200, 280, 150});

  box->SetParent(holderB, true);
  EXPECT_EQ(box->Parent(), holderB);
  EXPECT_EQ(box->SiblingIndex(), 1) << "a moved object becomes the last child";
  ExpectRect(t.WorldRect(), {110, 200, 280, 150}, "world place kept");
  // To stay in place the anchored position is worked out again from the new holder's centre, x =
  // 800; the pivot is still at 250, so the value becomes -550.
  EXPECT_NEAR(t.AnchoredPosition().x, 250 - 800, 1e-3);
  EXPECT_NEAR(t.Position().y, 200, 1e-3);

  t.SetAnchoredPosition({0, 0});
  ExpectRect(t.WorldRect(), {660, 1350, 280, 150}, "placed in the new holder");

  // With false the anchored position (0, 0) is carried over unchanged, so the box jumps back to
  // HolderA's centre.
  box->SetParent(holderA, false);
  ExpectRect(t.WorldRect(), {110, 200, 280, 150}, "local values kept");

  // Local positions count from the parent's pivot, here its lower-left corner.
  t.SetLocalPosition({t.LocalPosition().x, 10, t.LocalPosition().z});
  EXPECT_NEAR(t.Position().y, 110, 1e-3);
}

// A row at the origin with spacing 10 and a left inset of 20. Because the row starts at x 0, world
// positions of its children equal their positions inside the row.
struct RowTest : LayoutTest {
  GameObject* row = nullptr;
  HorizontalLayout* layout = nullptr;
  std::vector<GameObject*> items;

  RowTest() {
    row = ui.Box("Row", nullptr, {0, 0, 2000, 300});
    layout = row->AddComponent<HorizontalLayout>();
    layout->SetSpacing(10);
    layout->SetPaddingLeft(20);
  }
  GameObject* Item(const char* name, Vec2 size) {
    // The position given here is a placeholder; the layout decides where the item goes and takes
    // just its size.
    GameObject* o = ui.Box(name, row, {0, 0, size.x, size.y});
    items.push_back(o);
    return o;
  }
  float Left(GameObject* o) { return o->GetTransform().WorldRect().x; }
};

TEST_F(RowTest, PlacesShownChildrenSideBySideInChildOrder) {
  GameObject* a = Item("A", {100, 50});
  GameObject* hidden = Item("Hidden", {500, 50});
  hidden->SetActive(false);
  GameObject* c = Item("C", {200, 80});
  c->GetTransform().SetPivot({0.5f, 0.5f});
  GameObject* d = ui.world.CreateObject("D", row);
  d->GetTransform().SetAnchors({0, 0}, {0, 1});  // stretched to the row's height
  d->GetTransform().SetSizeDelta({50, 0});
  ui.Frame();

  // Items are aligned to the top, so y is 300 - 50 = 250. C starts at 20 + 100 + 10 = 130, as the
  // hidden item takes neither room nor spacing, and D at 130 + 200 + 10 = 340.
  ExpectRect(a->GetTransform().WorldRect(), {20, 250, 100, 50},
             "first after the inset, at the top");
  ExpectRect(c->GetTransform().WorldRect(), {130, 220, 200, 80}, "its pivot does not shift it");
  ExpectRect(d->GetTransform().WorldRect(), {340, 0, 50, 300}, "a stretched child keeps its size");
  EXPECT_FLOAT_EQ(layout->PreferredWidth(), 20 + 100 + 10 + 200 + 10 + 50);

  // Sibling order is layout order. C now fills 20 to 220, A follows at 230, the 500-wide item,
  // shown again, at 340, and D at 850.
  c->SetAsFirstSibling();
  hidden->SetActive(true);
  ui.Frame();
  EXPECT_FLOAT_EQ(Left(c), 20);
  EXPECT_FLOAT_EQ(Left(a), 230);
  EXPECT_FLOAT_EQ(Left(hidden), 340);
  EXPECT_FLOAT_EQ(Left(d), 850);

  // An entry destroyed this frame no longer takes room.
  ui.world.Destroy(c);
  layout->Apply();
  EXPECT_FLOAT_EQ(Left(a), 20);
}

TEST_F(RowTest, FitsItsWidthAndMarksTheWorldOnlyWhenSomethingMoved) {
  Item("A", {100, 50});
  Item("B", {300, 50});
  layout->SetPadding(20, 30, 0, 0);
  // Turning the fit on lays the row out at once: its width drops from 2000 to 460 with no frame
  // run.
  layout->SetFitWidth(true);
  EXPECT_FLOAT_EQ(row->GetTransform().Size().x, 20 + 100 + 10 + 300 + 30);

  // The change count is how the world learns that something moved. A repeated layout must leave it
  // alone, or an idle screen would count as changed.
  unsigned before = ui.world.ChangeCount();
  layout->Apply();
  EXPECT_EQ(ui.world.ChangeCount(), before)
      << "laying out what is already in place changes nothing";
  layout->SetSpacing(40);
  EXPECT_GT(ui.world.ChangeCount(), before);
  // B moves to 20 + 100 + 40 = 160 as soon as the spacing is set.
  EXPECT_FLOAT_EQ(Left(items[1]), 160);
}

TEST_F(RowTest, ChildAlignmentPlacesTheRowInsideItsRectangle) {
  GameObject* a = Item("A", {100, 50});
  Item("B", {100, 50});
  // Without this the left inset of 20 would shift the expected positions.
  layout->SetPaddingLeft(0);
  struct Case {
    Alignment alignment;
    Vec2 lowerLeft;
  };
  // The row is 210 wide in a 2000-wide rectangle 300 high.
  const Case cases[] = {{Alignment::UpperLeft, {0, 250}},
                        {Alignment::MiddleCenter, {895, 125}},
                        {Alignment::LowerRight, {1790, 0}}};
  // Spare room is 2000 - 210 = 1790 across and 300 - 50 = 250 up. The middle takes half of each,
  // 895 and 125; the lower right takes the full 1790 and leaves y at 0.
  for (const Case& c : cases) {
    layout->SetChildAlignment(c.alignment);
    Rect r = a->GetTransform().WorldRect();
    EXPECT_FLOAT_EQ(r.x, c.lowerLeft.x) << AlignmentName(c.alignment);
    EXPECT_FLOAT_EQ(r.y, c.lowerLeft.y) << AlignmentName(c.alignment);
  }
}

TEST(ScreenFitTest, ScalesThePortraitCanvasToFitAndLetterboxes) {
  struct Case {
    Vec2 screen;
    float scale;
    Vec2 topLeft;  // where the canvas's upper-left corner lands
  };
  // The smaller of the two ratios wins. For 1000 by 960 they are about 0.93 and 0.5, so the canvas
  // is 540 wide and the rest is split: (1000 - 540) / 2 = 230. For 1080 by 2400 they are 1 and
  // 1.25, leaving bars of (2400 - 1920) / 2 = 240.
  const Case cases[] = {
      {{540, 960}, 0.5f, {0, 0}},      // same shape, half size
      {{1000, 960}, 0.5f, {230, 0}},   // too wide: bars left and right
      {{1080, 2400}, 1.0f, {0, 240}},  // too tall: bars above and below
  };
  for (const Case& c : cases) {
    ScreenFit fit = ScreenFit::For(c.screen);
    EXPECT_FLOAT_EQ(fit.scale, c.scale);
    Vec2 tl = fit.ToScreen(Vec2{0, 1920});
    EXPECT_FLOAT_EQ(tl.x, c.topLeft.x);
    EXPECT_FLOAT_EQ(tl.y, c.topLeft.y);
    // Mapping there and back must return the same point, also when there are bars.
    Vec2 back = fit.ToCanvas(fit.ToScreen(Vec2{270, 480}));
    EXPECT_NEAR(back.x, 270, 1e-3);
    EXPECT_NEAR(back.y, 480, 1e-3);
  }
  ScreenFit half = ScreenFit::For({540, 960});
  // A rectangle's y becomes its top edge on screen: 1800 + 100 = 1900 is 20 points below the
  // canvas top, so 10 at half scale.
  EXPECT_EQ(half.ToScreen(Rect{100, 1800, 200, 100}), (Rect{50, 10, 100, 50}))
      << "y turns downwards";
  // The scale would be zero here, and mapping back would divide by it.
  EXPECT_EQ(ScreenFit::For({0, 0}).ToCanvas({10, 10}), (Vec2{0, 0}))
      << "a window with no area maps nothing";
}

TEST_F(LayoutTest, CanvasMapsScreenPointsWithTheSizeTheHostGave) {
  Canvas* canvas = ui.canvas->GetComponent<Canvas>();
  Canvas::SetScreenSize(ui.world, {1000, 960});
  EXPECT_EQ(canvas->ScreenSize(), (Vec2{1000, 960}));
  // The left bar of 230 is taken off first: 270 / 0.5 = 540. For y, 480 / 0.5 = 960 points below
  // the top is 1920 - 960 = 960.
  Vec2 p = canvas->ScreenToCanvas({230 + 270, 480});
  EXPECT_NEAR(p.x, 540, 1e-3);
  EXPECT_NEAR(p.y, 960, 1e-3);
  ExpectRect(ui.canvas->GetTransform().WorldRect(), {0, 0, 1080, 1920},
             "the canvas itself keeps its size");
}

}  // namespace
}  // namespace engine
