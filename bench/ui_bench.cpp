/*
 * Measures three costs of an interface of menu size: collecting its elements, finding what lies
 * under a point, and running a full frame with a tap. Each benchmark builds its own Menu, whose
 * constructor creates the objects and runs two frames, so this work falls outside the timed loop.
 * The buttons all add to one press counter, which the tap benchmark reads at the end to prove that
 * its input reached a button.
 */
#include <benchmark/benchmark.h>

#include "engine/EngineComponents.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/EventDispatcher.h"
#include "engine/ui/HitTest.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputGroup.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;

// A menu-sized interface: 12 panels with an input group, each with 10 entries of an image, a
// button and a label on a horizontal row: about 500 objects with widgets.
struct Menu {
  World world;
  int presses = 0;

  Menu() {
    RegisterEngineComponents(world.Registry());
    GameObject* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    world.CreateObject("EventSystem")->AddComponent<EventDispatcher>();
    for (int p = 0; p < 12; ++p) {
      GameObject* panel = world.CreateObject("Panel" + std::to_string(p), canvas);
      panel->GetTransform().SetAnchors({0, 0}, {1, 1});
      panel->GetTransform().SetSizeDelta({0, 0});
      // The last panel created is the only one that blocks touches; the other eleven are told not
      // to.
      panel->AddComponent<InputGroup>()->SetBlocksTouches(p == 11);
      GameObject* row = world.CreateObject("Row", panel);
      row->GetTransform().SetAnchors({0, 0}, {1, 0});
      row->GetTransform().SetSizeDelta({0, 200});
      // Rows start 150 apart, from 100 for the first panel to 1750 for the twelfth, while each is
      // 200 high, so neighbouring rows overlap by 50.
      row->GetTransform().SetAnchoredPosition({0, 150.0f * p + 100});
      auto* layout = row->AddComponent<HorizontalLayout>();
      layout->SetSpacing(8);
      for (int e = 0; e < 10; ++e) {
        GameObject* entry = world.CreateObject("Entry" + std::to_string(e), row);
        entry->GetTransform().SetSizeDelta({100, 100});
        entry->AddComponent<Image>();
        // The listener keeps a pointer to this Menu, so a Menu must stay where it was built;
        // copying or moving one would leave the buttons counting into the old object.
        entry->AddComponent<Button>()->AddListener([this] { ++presses; });
        GameObject* label = world.CreateObject("Text", entry);
        label->AddComponent<Text>()->SetText("Chapter " + std::to_string(e + 1));
      }
    }
    world.Step(1.0 / 60);
    world.Step(1.0 / 60);
  }
};

void BM_CollectUiElementsOfAMenu(benchmark::State& state) {
  Menu menu;
  ScreenFit fit = ScreenFit::For({540, 960});
  size_t n = 0;
  for (auto _ : state) n = CollectUiElements(menu.world, fit).size();
  state.counters["elements"] = static_cast<double>(n);
}
BENCHMARK(BM_CollectUiElementsOfAMenu);

void BM_HitTestOfAMenu(benchmark::State& state) {
  Menu menu;
  float x = 0;
  for (auto _ : state) {
    // Moves the point 37 to the right on each pass, so that one spot does not decide the result.
    // It goes 37, 74, up to 1036, which is the first value above 1000, then back to 0.
    x = x > 1000 ? 0 : x + 37;
    benchmark::DoNotOptimize(HitTest(menu.world, {x, 1000}));
  }
}
BENCHMARK(BM_HitTestOfAMenu);

// A frame with a tap: input, routing, press, layout of every row.
void BM_FrameWithATapOfAMenu(benchmark::State& state) {
  Menu menu;
  for (auto _ : state) {
    // Down and up are queued before the same Step, so the whole tap is handled within one frame.
    menu.world.GetInput().QueuePointer({PointerEvent::Kind::Down, {60, 1760}});
    menu.world.GetInput().QueuePointer({PointerEvent::Kind::Up, {60, 1760}});
    menu.world.Step(1.0 / 60);
  }
  // Without this check a layout change that moves the buttons away from {60, 1760} would quietly
  // turn the benchmark into one of a missed tap.
  if (menu.presses == 0) state.SkipWithError("the tap pressed nothing");
}
BENCHMARK(BM_FrameWithATapOfAMenu);

}  // namespace
