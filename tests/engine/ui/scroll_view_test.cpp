/*
 * Checks that a ScrollView, its content and its Scrollbar stay in step whichever of them is moved.
 * A new bar value or a drag moves the row, while a row moved by code is noticed on the next frame
 * and the value follows. The position runs from 0 at the first entry to 1 at the last, so here the
 * row's left edge is 100 - 560 * value. The fixture collects value events and button presses, so
 * the tests can also tell when nothing should have been raised.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Scrollbar.h"
#include "tests/support/UiWorld.h"

namespace engine {
namespace {

// A scroll view 500 wide at x 100 over a row of five 200-wide entries (spacing 10, inset 20):
// the row is 1060 wide, so it can move 560 points.
struct ScrollViewTest : ::testing::Test {
  testing_support::UiWorld ui;
  ScrollView* view = nullptr;
  Scrollbar* bar = nullptr;
  GameObject* row = nullptr;
  std::vector<float> values;  // every value-changed event

  ScrollViewTest() {
    GameObject* v = ui.Box("ScrollView", nullptr, {100, 500, 500, 300});
    v->AddComponent<Image>();
    // Starts with no width; the layout's fit then makes it 20 + 5 * 200 + 4 * 10 = 1060.
    row = ui.Box("Row", v, {0, 0, 0, 300});
    auto* layout = row->AddComponent<HorizontalLayout>();
    layout->SetSpacing(10);
    layout->SetPaddingLeft(20);
    layout->SetFitWidth(true);
    for (int i = 0; i < 5; ++i) {
      GameObject* entry = ui.Box("Entry" + std::to_string(i), row, {0, 0, 200, 300});
      entry->AddComponent<Image>();
      entry->AddComponent<Button>()->AddListener(
          [this, i] { ui.journal.push_back("Entry" + std::to_string(i)); });
    }
    GameObject* b = ui.Box("Scrollbar", v, {0, -20, 500, 20});
    GameObject* handle = ui.world.CreateObject("Handle", ui.world.CreateObject("Sliding Area", b));
    // With no size of its own the handle is exactly what its anchors span, and those are what the
    // bar sets.
    handle->GetTransform().SetSizeDelta({0, 0});
    bar = b->AddComponent<Scrollbar>();
    view = v->AddComponent<ScrollView>();
    view->SetContent(row);
    view->SetHorizontalScrollbar(bar);
    view->OnValueChanged().AddListener([this](float value) { values.push_back(value); });
    ui.Frame();
    // Drops whatever was raised while the parts were connected, so each test starts from an empty
    // list.
    values.clear();
  }
  float RowLeft() { return row->GetTransform().WorldRect().x; }
};

TEST_F(ScrollViewTest, TheScrollbarValueMovesTheContentAndRaisesTheEvent) {
  EXPECT_FLOAT_EQ(row->GetTransform().WorldRect().width, 1060);
  EXPECT_FLOAT_EQ(view->HorizontalNormalizedPosition(), 0);
  // The handle shows the visible share of the content, 500 of 1060.
  EXPECT_FLOAT_EQ(bar->Size(), 500.0f / 1060);

  bar->SetValue(1);
  EXPECT_FLOAT_EQ(RowLeft(), 100 - 560) << "right edges together";
  EXPECT_EQ(values, std::vector<float>{1});
  bar->SetValue(0.25f);
  EXPECT_FLOAT_EQ(RowLeft(), 100 - 140);
  EXPECT_FLOAT_EQ(view->HorizontalNormalizedPosition(), 0.25f);
  // The value is clamped to 1 before it is passed on, so the event carries 1 and not 7.
  bar->SetValue(7);
  EXPECT_FLOAT_EQ(bar->Value(), 1) << "clamped";
  EXPECT_EQ(values, (std::vector<float>{1, 0.25f, 1}));

  GameObject* handle = bar->HandleRect();
  ASSERT_NE(handle, nullptr);
  // The handle's left anchor is the value times the free part of the track, (1 - size) * 1, about
  // 0.53, and its right end touches the end of the track.
  EXPECT_FLOAT_EQ(handle->GetTransform().AnchorMin().x, 1 - bar->Size());
  EXPECT_FLOAT_EQ(handle->GetTransform().AnchorMax().x, 1);

  unsigned changes = ui.world.ChangeCount();
  bar->SetValue(1);
  ui.Frame();
  EXPECT_EQ(values.size(), 3u) << "the same value again raises nothing";
  EXPECT_EQ(ui.world.ChangeCount(), changes) << "and a still frame marks nothing";
}

TEST_F(ScrollViewTest, DraggingTheContentMovesItAndUpdatesTheValue) {
  // The pointer goes 280 to the left, half of the 560 the row can move, so the value is 0.5. It
  // starts on Entry1, whose button must not take this as a press.
  ui.Drag({450, 600}, {170, 600});
  EXPECT_FLOAT_EQ(RowLeft(), 100 - 280);
  EXPECT_FLOAT_EQ(bar->Value(), 0.5f);
  ASSERT_FALSE(values.empty());
  EXPECT_FLOAT_EQ(values.back(), 0.5f);
  EXPECT_TRUE(ui.journal.empty()) << "a drag that starts on an entry does not press it";

  // Moving 900 to the right from -180 would put the row at 720; a drag is held at the range's end,
  // 100.
  ui.Drag({150, 600}, {1050, 600});
  EXPECT_FLOAT_EQ(RowLeft(), 100) << "the drag stops at the first entry";
  EXPECT_FLOAT_EQ(bar->Value(), 0);

  // Less than the drag threshold is still a tap.
  ui.Drag({400, 600}, {405, 600});
  EXPECT_EQ(ui.journal, std::vector<std::string>{"Entry1"});
  EXPECT_FLOAT_EQ(RowLeft(), 100);
}

TEST_F(ScrollViewTest, ContentMovedByCodeStaysAndTheValueFollowsAfterTheFrame) {
  // A list scrolls its row by its anchored position, even past the last entry.
  Transform& t = row->GetTransform();
  t.SetAnchoredPosition({t.AnchoredPosition().x - 280, t.AnchoredPosition().y});
  // The view reads the content's place during the frame, so the bar and the event are checked
  // after it.
  ui.Frame();
  EXPECT_FLOAT_EQ(RowLeft(), 100 - 280);
  EXPECT_FLOAT_EQ(bar->Value(), 0.5f);
  EXPECT_EQ(values, std::vector<float>{0.5f});

  t.SetAnchoredPosition({t.AnchoredPosition().x - 2000, t.AnchoredPosition().y});
  ui.Frame();
  // Unlike a drag, a move by code may leave the range: 280 + 2000 puts the row at -2180. The value
  // is still clamped to 1.
  EXPECT_FLOAT_EQ(RowLeft(), 100 - 2280) << "not pulled back";
  EXPECT_FLOAT_EQ(bar->Value(), 1);

  // Entries drawn outside the viewport are clipped.
  for (const UiElement& e : CollectUiElements(ui.world)) {
    if (e.object->Name().starts_with("Entry")) {
      EXPECT_TRUE(e.hasClip);
      // Even the last entry ends at -2180 + 1060 = -1120, far left of the viewport, which starts
      // at 100.
      EXPECT_FALSE(e.onScreen) << e.object->Name();
    }
  }
}

TEST_F(ScrollViewTest, SceneBindingsOnTheValueChangedEventRun) {
  // The binding below names the component and the operation as text, so both have to be registered
  // before it can run.
  ui.world.Registry().Register<testing_support::Probe>(
      "Probe",
      [](ClassBuilder<testing_support::Probe>& c) { c.Op("Ping", &testing_support::Probe::Ping); });
  ui.AddProbe(&view->GetGameObject(), "list");
  Node binding;
  binding.tag = "onValueChanged";
  // The target "." is the object that holds the scroll view, which is where the probe was added.
  binding.attributes = {{"target", "."}, {"component", "Probe"}, {"op", "Ping"}};
  Node settings;
  settings.children = {binding};
  auto* other = static_cast<ScrollView*>(view->GetGameObject().AddComponent("ScrollView"));
  other->Configure(settings);
  other->SetContent(row);
  // Moving from 0 to 1 raises the event, and the journal shows that the binding ran once.
  other->SetHorizontalNormalizedPosition(1);
  EXPECT_EQ(ui.journal, std::vector<std::string>{"list:Ping"});
}

}  // namespace
}  // namespace engine
