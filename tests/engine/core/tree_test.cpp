/*
 * Checks the object tree: lookup by path, parents and siblings, rectangles laid out from anchors,
 * cloning and calls by name. Each test builds a small tree in the fixture's world and compares
 * pointers, coordinates or journal entries. Coordinates are worked out through the parent, so a
 * change to a parent shows in its children. Tests with probes clear the journal after their
 * set-up, and refused requests are looked up in the log.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "tests/support/Probe.h"

namespace engine {
namespace {

using testing_support::Probe;
using Journal = std::vector<std::string>;

// Allows a small difference because scaling and rotating in floating point is not exact; a turn by
// 90 degrees, for one, leaves a cosine slightly off zero.
void ExpectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-3);
  EXPECT_NEAR(a.y, b.y, 1e-3);
  EXPECT_NEAR(a.z, b.z, 1e-3);
}

struct TreeTest : ::testing::Test {
  Journal journal;
  LogCapture log;
  World world;
  TreeTest() { testing_support::RegisterProbe(world); }
};

TEST_F(TreeTest, FindByPathRelativePathHiddenObjectsAndTags) {
  GameObject* canvas = world.CreateObject("Canvas");
  GameObject* panel = world.CreateObject("Panel", canvas);
  GameObject* talk = world.CreateObject("Talk", panel);
  talk->SetTag("Actor");
  EXPECT_EQ(world.Find("Canvas/Panel/Talk"), talk);
  EXPECT_EQ(world.Find("Panel/Talk"), talk) << "a path may start below the top";
  EXPECT_EQ(canvas->Find("Panel/Talk"), talk);
  EXPECT_EQ(talk->Path(), "Canvas/Panel/Talk");
  EXPECT_EQ(world.Find("Canvas/Nope"), nullptr);
  // The path starts at the object given: "./" looks among its children and each "../" goes up one
  // level. From Talk, "../../Panel" climbs to Panel, then to Canvas, and comes down to Panel
  // again.
  EXPECT_EQ(world.ResolvePath(*panel, "./Talk"), talk);
  EXPECT_EQ(world.ResolvePath(*talk, "../../Panel"), panel);
  EXPECT_EQ(world.ResolvePath(*talk, ".."), nullptr) << "'..' alone is not a reference form";

  // Only Panel is hidden; Talk drops out of the searches because of its ancestor.
  panel->SetActive(false);
  EXPECT_EQ(world.Find("Canvas/Panel/Talk"), nullptr) << "hidden objects are not found by default";
  EXPECT_EQ(world.Find("Canvas/Panel/Talk", true), talk);
  EXPECT_EQ(canvas->Find("Panel/Talk"), talk) << "child lookup sees hidden children";
  EXPECT_TRUE(world.FindWithTag("Actor").empty());
  EXPECT_EQ(world.FindWithTag("Actor", true), std::vector<GameObject*>{talk});
}

TEST_F(TreeTest, ReparentingKeepsWorldPositionOrLocalValues) {
  GameObject* a = world.CreateObject("A");
  a->GetTransform().SetLocalPosition({100, 50, 0});
  a->GetTransform().SetLocalScale({2, 2, 1});
  GameObject* b = world.CreateObject("B");
  b->GetTransform().SetLocalPosition({10, 10, 0});

  // With true the world position is kept and the local values are recomputed through A's position
  // and scale: (10 - 100) / 2 = -45 and (10 - 50) / 2 = -20. The local scale has to become a half
  // for the world scale to stay 1.
  b->SetParent(a, true);
  ExpectNear(b->GetTransform().Position(), {10, 10, 0});
  ExpectNear(b->GetTransform().LocalPosition(), {-45, -20, 0});
  ExpectNear(b->GetTransform().LossyScale(), {1, 1, 1});

  GameObject* c = world.CreateObject("C");
  c->GetTransform().SetLocalPosition({10, 10, 0});
  // With false the local values are kept, so the object moves: 100 + 10 * 2 = 120 and 50 + 10 * 2
  // = 70.
  c->SetParent(a, false);
  ExpectNear(c->GetTransform().Position(), {120, 70, 0});

  // The angle is in degrees, counterclockwise. C's scaled offset (20, 20) turns into (-20, 20),
  // which gives (80, 70).
  a->GetTransform().SetLocalRotation(90);
  ExpectNear(c->GetTransform().Position(), {80, 70, 0});
}

TEST_F(TreeTest, ReparentingUnderADescendantIsRefused) {
  GameObject* a = world.CreateObject("A");
  GameObject* b = world.CreateObject("B", a);
  // This would close a loop in the tree. Both parents stay as they were, and one error is logged.
  a->SetParent(b);
  EXPECT_EQ(b->Parent(), a);
  EXPECT_EQ(a->Parent(), nullptr);
  EXPECT_EQ(log.Errors().size(), 1u);
}

TEST_F(TreeTest, SiblingOrder) {
  GameObject* p = world.CreateObject("P");
  GameObject* x = world.CreateObject("X", p);
  GameObject* y = world.CreateObject("Y", p);
  GameObject* z = world.CreateObject("Z", p);
  z->SetAsFirstSibling();
  EXPECT_EQ(p->Children(), (std::vector<GameObject*>{z, x, y}));
  z->SetAsLastSibling();
  // The index counts places in the final order: x leaves x, y, z and goes in after y, which gives
  // y, x, z.
  x->SetSiblingIndex(1);
  EXPECT_EQ(p->Children(), (std::vector<GameObject*>{y, x, z}));
  EXPECT_EQ(x->SiblingIndex(), 1);
}

TEST_F(TreeTest, InterfaceRectanglesFollowAnchorsAndPivot) {
  GameObject* canvas = world.CreateObject("Canvas");
  canvas->GetTransform().SetRootSize({1080, 1920});
  // The root is placed by its middle, so half its size puts the lower left corner at 0, 0.
  canvas->GetTransform().SetLocalPosition({540, 960, 0});
  GameObject* full = world.CreateObject("Full", canvas);
  Transform& f = full->GetTransform();
  f.SetAnchors({0, 0}, {1, 1});
  // The size delta is added to the span between the anchors, so zero means exactly as large as the
  // parent.
  f.SetSizeDelta({0, 0});
  EXPECT_EQ(f.WorldRect(), (Rect{0, 0, 1080, 1920}));

  GameObject* box = world.CreateObject("Box", full);
  Transform& b = box->GetTransform();
  b.SetAnchors({1, 0}, {1, 0});  // lower right corner
  b.SetPivot({1, 0});
  b.SetSizeDelta({200, 100});
  // Both anchors meet at the parent's lower right corner, (1080, 0). The offset moves the pivot to
  // (1070, 20), and as the pivot is the box's own lower right corner, the left edge is 1070 - 200
  // = 870.
  b.SetAnchoredPosition({-10, 20});
  EXPECT_EQ(b.WorldRect(), (Rect{870, 20, 200, 100}));

  // Corner offsets of zero fill exactly what the anchors give.
  GameObject* stretch = world.CreateObject("Stretch", full);
  Transform& s = stretch->GetTransform();
  // The anchors span the upper half of the parent's height, from 960 to 1920.
  s.SetAnchors({0, 0.5f}, {1, 1});
  s.SetOffsetMin({0, 0});
  s.SetOffsetMax({0, 0});
  EXPECT_EQ(s.WorldRect(), (Rect{0, 960, 1080, 960}));
}

TEST_F(TreeTest, CloneCopiesSubtreeAndComponentsAndWakesThem) {
  GameObject* tmpl = world.CreateObject("Template");
  tmpl->GetTransform().SetLocalPosition({5, 6, 0});
  GameObject* label = world.CreateObject("Label", tmpl);
  Probe* p = label->AddComponent<Probe>();
  p->label = "original";
  p->journal = &journal;
  tmpl->SetActive(false);
  GameObject* row = world.CreateObject("Row");
  row->GetTransform().SetLocalPosition({100, 0, 0});

  journal.clear();
  tmpl->SetActive(true);  // shown for a moment, as a list does before cloning
  journal.clear();
  // With true the clone keeps the template's world position: it stands at x = 5 although its new
  // parent is at x = 100.
  GameObject* clone = world.Instantiate(*tmpl, row, true);
  EXPECT_EQ(clone->Name(), "Template(Clone)");
  EXPECT_EQ(clone->Parent(), row);
  ExpectNear(clone->GetTransform().Position(), {5, 6, 0});
  Probe* copy = clone->Find("Label")->GetComponent<Probe>();
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, p);
  EXPECT_EQ(copy->label, "original");
  // The clone's Awake already carries the copied label and reaches the copied journal pointer, so
  // the fields must be copied before the clone wakes.
  EXPECT_EQ(journal, (Journal{"original:Awake", "original:OnEnable"}));
}

TEST_F(TreeTest, NamedMessagesReachEveryReceiverAndConvertText) {
  GameObject* o = world.CreateObject("Entry");
  Probe* a = o->AddComponent<Probe>();
  Probe* b = o->AddComponent<Probe>();
  a->journal = b->journal = &journal;
  a->label = "a";
  b->label = "b";
  journal.clear();
  // The result counts the components that took the message. Count takes an int, so the text "5" is
  // converted on the way, and receivers are called in the order they were added.
  EXPECT_EQ(o->SendMessage("Count", std::string("5")), 2);
  EXPECT_EQ(o->SendMessage("Say", std::string("hi")), 2);
  EXPECT_EQ(journal, (Journal{"a:Count 5", "b:Count 5", "a:Say hi", "b:Say hi"}));

  EXPECT_EQ(o->SendMessage("SetData"), 0);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "SendMessage SetData has no receiver on Entry"));
  // Text that doesn't read as an int is refused before the operation runs; the caller gets false
  // and the log names both types.
  EXPECT_FALSE(a->CallOperation("Count", std::string("five")));
  EXPECT_TRUE(
      log.Contains(LogLevel::Error, "Operation Count of Probe on Entry takes int, not string"));
}

TEST_F(TreeTest, NativeCallbacksArriveAtTheStartOfTheNextFrame) {
  GameObject* client = world.CreateObject("TarqestoCMS");
  Probe* p = client->AddComponent<Probe>();
  p->journal = &journal;
  p->label = "cms";
  world.QueueNativeCallback("TarqestoCMS", "Say", "RewardFinished 1");
  // A callback without a target costs one error line and doesn't keep the other from arriving.
  world.QueueNativeCallback("Nobody", "Say", "x");
  journal.clear();
  world.Step(1.0 / 60);
  // Stops the test here if entries are lacking, since the next lines index into the journal.
  ASSERT_GE(journal.size(), 2u);
  EXPECT_EQ(journal[0], "cms:Say RewardFinished 1");
  // The callback comes even before the probe's Start.
  EXPECT_EQ(journal[1], "cms:Start");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Native callback Say: no object named Nobody"));
}

}  // namespace
}  // namespace engine
