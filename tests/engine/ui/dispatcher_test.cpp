/*
 * Sends pointer events through a small UI world and checks which button, if any, ends up pressed.
 * Each button writes its own name into the journal when clicked, and TapAndTake empties the
 * journal, taps a point and returns the names. The tests place overlapping rectangles so that the
 * answer depends on one rule at a time: drawing order, input groups, the pairing of down and up,
 * the current dispatcher, or clipping by a scroll view. Child rectangles are relative to their
 * parent, while taps are in screen positions.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/HitTest.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputGroup.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "tests/support/UiWorld.h"

namespace engine {
namespace {

using Journal = std::vector<std::string>;

struct DispatcherTest : ::testing::Test {
  testing_support::UiWorld ui;

  // The Image gives the button a surface that touches can hit.
  Button* MakeButton(const std::string& name, GameObject* parent, Rect r) {
    GameObject* o = ui.Box(name, parent, r);
    o->AddComponent<Image>();
    Button* b = o->AddComponent<Button>();
    // The name is captured by copy, because the reference passed in may be gone by the time the
    // button is clicked.
    b->AddListener([this, name] { ui.journal.push_back(name); });
    return b;
  }
  GameObject* Canvas(const std::string& name, int order) {
    GameObject* o = ui.world.CreateObject(name);
    // The class name is qualified because this method, also called Canvas, hides it inside the
    // fixture.
    o->AddComponent<engine::Canvas>()->SetSortingOrder(order);
    return o;
  }
  Journal TapAndTake(Vec2 p) {
    ui.journal.clear();
    ui.Tap(p);
    return ui.journal;
  }
};

TEST_F(DispatcherTest, TheTopMostButtonUnderThePointerIsPressed) {
  // A spans 100 to 400 and B 300 to 600 on both axes, so the point 350, 350 lies in both.
  Button* a = MakeButton("A", nullptr, {100, 100, 300, 300});
  MakeButton("B", nullptr, {300, 300, 300, 300});
  // Lies from 110 to 160 on both axes and has no button of its own, so a tap on it has to find the
  // button on its parent.
  GameObject* thumb = ui.Box("Thumb", &a->GetGameObject(), {10, 10, 50, 50});
  thumb->AddComponent<Image>();

  EXPECT_EQ(TapAndTake({350, 350}), Journal{"B"}) << "the later sibling is on top";
  EXPECT_EQ(TapAndTake({150, 150}), Journal{"A"});
  EXPECT_EQ(TapAndTake({130, 130}), Journal{"A"}) << "a picture inside a button presses the button";
  EXPECT_EQ(TapAndTake({900, 900}), Journal{});

  // Canvases draw by sorting order, whatever their place in the tree.
  GameObject* low = Canvas("Low", -1);
  MakeButton("OnLow", low, {0, 0, 1080, 1920});
  EXPECT_EQ(TapAndTake({350, 350}), Journal{"B"});
  GameObject* high = Canvas("High", 5);
  // Placed first among its siblings, so only its sorting order of 5 can bring it to the top.
  high->SetAsFirstSibling();
  MakeButton("OnHigh", high, {340, 340, 20, 20});
  EXPECT_EQ(TapAndTake({350, 350}), Journal{"OnHigh"});
  EXPECT_EQ(TapAndTake({1000, 1800}), Journal{"OnLow"});
}

TEST_F(DispatcherTest, SurfacesThatCatchTouchesAndInputGroupsDecideWhoGetsTheTap) {
  // Fills the screen underneath everything else. In the cases below "Back" means the tap went
  // through the panel, and an empty journal means something above caught it without a press.
  MakeButton("Back", nullptr, {0, 0, 1080, 1920});
  GameObject* panel = ui.Box("Panel", nullptr, {0, 0, 1080, 1920});
  InputGroup* group = panel->AddComponent<InputGroup>();
  Button* front = MakeButton("Front", panel, {100, 100, 200, 200});
  // Covers the corner of Front from 100 to 150, so a tap at 120, 120 meets it first and one at
  // 200, 200 misses it. It comes after Panel and therefore lies on top.
  GameObject* cover = ui.Box("Cover", nullptr, {100, 100, 50, 50});

  struct Case {
    const char* name;
    // Changes the open panel for this case alone; the loop undoes the change afterwards.
    std::function<void()> setUp;
    Vec2 at;
    Journal pressed;
  };
  const Case cases[] = {
      {"open panel", [] {}, {200, 200}, {"Front"}},
      {"faded out panel still takes touches", [&] { group->SetAlpha(0); }, {200, 200}, {"Front"}},
      {"panel taking no input", [&] { group->SetInteractable(false); }, {200, 200}, {}},
      {"panel letting touches through",
       [&] { group->SetBlocksTouches(false); },
       {200, 200},
       {"Back"}},
      {"disabled group counts for nothing",
       [&] {
         // By itself this call leads to no press, as in the case of the panel taking no input.
         // Disabling the group as well cancels that effect.
         group->SetInteractable(false);
         group->SetEnabled(false);
       },
       {200, 200},
       {"Front"}},
      {"button switched off catches the tap",
       [&] { front->SetInteractable(false); },
       {200, 200},
       {}},
      {"hidden button: the panel's blocking group takes the tap",
       [&] { front->GetGameObject().SetActive(false); },
       {200, 200},
       {}},
      {"image over the button", [&] { cover->AddComponent<Image>(); }, {120, 120}, {}},
      {"image that is no touch target",
       [&] { cover->AddComponent<Image>()->SetRaycastTarget(false); },
       {120, 120},
       {"Front"}},
      {"text over the button", [&] { cover->AddComponent<Text>(); }, {120, 120}, {"Front"}},
      {"blocking group over the button",
       [&] { cover->AddComponent<InputGroup>(); },
       {120, 120},
       {}},
      {"group over the button letting touches through",
       [&] { cover->AddComponent<InputGroup>()->SetBlocksTouches(false); },
       {120, 120},
       {"Front"}},
  };
  for (const Case& c : cases) {
    c.setUp();
    EXPECT_EQ(TapAndTake(c.at), c.pressed) << c.name;
    // Back to the open panel with nothing over it.
    group->SetEnabled(true);
    group->SetAlpha(1);
    group->SetInteractable(true);
    group->SetBlocksTouches(true);
    front->SetInteractable(true);
    front->GetGameObject().SetActive(true);
    // The pointers are gathered first, because destroying components while walking the object's
    // own list could change that list underneath the loop.
    std::vector<Component*> added;
    for (const auto& comp : cover->AllComponents()) added.push_back(comp.get());
    for (Component* comp : added) ui.world.Destroy(comp);
    // Lets the removals finish before the next case adds its own component to the cover.
    ui.Frame();
  }

  // The loop has restored the open panel, so the surface hit is Front's own image and the button
  // is the one on that same object.
  UiHit hit = HitTest(ui.world, {200, 200});
  EXPECT_EQ(hit.surface, &front->GetGameObject());
  EXPECT_EQ(hit.button, front);
}

TEST_F(DispatcherTest, ATapIsDownAndUpOnTheSameButton) {
  Button* a = MakeButton("A", nullptr, {100, 100, 200, 200});
  MakeButton("B", nullptr, {500, 100, 200, 200});
  Image* look = a->GetGameObject().GetComponent<Image>();

  ui.Pointer(PointerEvent::Kind::Down, {150, 150});
  ui.Frame();
  EXPECT_TRUE(ui.journal.empty()) << "nothing happens before the pointer comes up";
  EXPECT_EQ(look->DrawColor(), a->PressedColor()) << "held down, it looks pressed";
  ui.Pointer(PointerEvent::Kind::Up, {160, 160});
  ui.Frame();
  EXPECT_EQ(ui.journal, Journal{"A"});
  EXPECT_EQ(look->DrawColor(), a->NormalColor());

  ui.journal.clear();
  // Down and up arrive within one frame here, down on A and up on B, and still have to be handled
  // as two separate events.
  ui.Pointer(PointerEvent::Kind::Down, {150, 150});
  ui.Pointer(PointerEvent::Kind::Up, {550, 150});
  ui.Frame();
  EXPECT_TRUE(ui.journal.empty()) << "up on another button presses neither";

  // A button that stops being pressable while held is not pressed when let go.
  ui.Pointer(PointerEvent::Kind::Down, {150, 150});
  ui.Frame();
  a->SetInteractable(false);
  ui.Pointer(PointerEvent::Kind::Up, {150, 150});
  ui.Frame();
  EXPECT_TRUE(ui.journal.empty());
  // Letting go takes the look from pressed to disabled, not back to normal.
  EXPECT_EQ(look->DrawColor(), a->DisabledColor());
}

TEST_F(DispatcherTest, SwitchedOffItRoutesNothingAndTheCurrentOneCanChange) {
  MakeButton("A", nullptr, {100, 100, 200, 200});
  EventDispatcher* first = ui.dispatcher;
  // A second dispatcher added later does not take over from the first. If both routed, the tap
  // below would write "A" twice.
  EventDispatcher* second =
      ui.world.CreateObject("SecondEventSystem")->AddComponent<EventDispatcher>();
  ui.Frame();
  EXPECT_EQ(EventDispatcher::Current(ui.world), first);
  EXPECT_EQ(TapAndTake({150, 150}), Journal{"A"})
      << "only the current dispatcher routes, so one press";

  // What the game does while an advertisement is up: switch the current one off...
  EventDispatcher* last = EventDispatcher::Current(ui.world);
  last->SetEnabled(false);
  // Both are switched off, so no current dispatcher remains and the tap reaches nobody.
  second->SetEnabled(false);
  EXPECT_EQ(EventDispatcher::Current(ui.world), nullptr);
  EXPECT_EQ(TapAndTake({150, 150}), Journal{});
  // ...and on again, making it current.
  second->SetEnabled(true);
  EXPECT_EQ(EventDispatcher::Current(ui.world), second);
  last->SetEnabled(true);
  // The variable still points at the first dispatcher, so this call takes the role back from the
  // second.
  last->MakeCurrent();
  EXPECT_EQ(EventDispatcher::Current(ui.world), first);
  EXPECT_TRUE(first->IsCurrent());
  EXPECT_FALSE(second->IsCurrent());
  EXPECT_EQ(TapAndTake({150, 150}), Journal{"A"});

  // A press held when the dispatcher is switched off is dropped.
  ui.journal.clear();
  ui.Pointer(PointerEvent::Kind::Down, {150, 150});
  ui.Frame();
  // No frame runs between off and on, so switching off must itself drop the held press. The up at
  // the same spot would otherwise complete a click.
  first->SetEnabled(false);
  first->SetEnabled(true);
  ui.Pointer(PointerEvent::Kind::Up, {150, 150});
  ui.Frame();
  EXPECT_TRUE(ui.journal.empty());
}

TEST_F(DispatcherTest, AScrollViewportHidesTheButtonsOutsideIt) {
  // The viewport spans 100 to 500 across. Inside lies at 100 to 300, within it, but Outside lies
  // at 700 to 900, beyond its right edge, although it is part of the wider content.
  GameObject* view = ui.Box("ScrollView", nullptr, {100, 100, 400, 200});
  view->AddComponent<Image>();
  GameObject* content = ui.Box("Content", view, {0, 0, 1200, 200});
  view->AddComponent<ScrollView>()->SetContent(content);
  MakeButton("Inside", content, {0, 0, 200, 200});
  MakeButton("Outside", content, {600, 0, 200, 200});
  MakeButton("Behind", nullptr, {700, 100, 300, 200});
  // Puts the view above Behind, which was created later. Without this Behind would be on top and
  // get the tap at 750 even if Outside were not clipped.
  view->SetAsLastSibling();
  ui.Frame();

  EXPECT_EQ(TapAndTake({150, 150}), Journal{"Inside"});
  EXPECT_EQ(TapAndTake({750, 150}), Journal{"Behind"})
      << "the clipped button does not cover what is behind it";
}

}  // namespace
}  // namespace engine
