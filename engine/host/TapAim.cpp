/*
 * Turns a path, an object or a label into a point to touch, or into the reason there is none, in
 * which case the object is null. Paths and objects go through AimAtWidget's checks, while
 * AimAtLabel searches the elements itself. Both routes use one collected list for the rectangle
 * and for the hit tests behind SpotReaching, so the two describe the same layout.
 */
#include "engine/host/TapAim.h"

#include <string_view>

#include "engine/core/World.h"
#include "engine/host/CommandLine.h"
#include "engine/ui/Button.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/HitTest.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// The result points into the text behind s and must not outlive it. Text of blanks only returns
// early, as substr would throw on npos.
std::string_view Trimmed(std::string_view s) {
  constexpr std::string_view blanks = " \t\r\n";
  size_t first = s.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

// The whole trimmed text has to match: "Play" does not find "Play again".
bool Reads(const GameObject& object, std::string_view label) {
  for (Text* t : object.GetComponentsInChildren<Text>(false))
    if (t->Enabled() && Trimmed(t->GetText()) == label) return true;
  return false;
}

// A finger goes where the button shows: the middle of its rectangle, or, when something lies
// over the middle, the first spot where a touch reaches it. When no spot does, the middle: the
// caller then tells what the touch reaches instead.
Vec2 VisibleSpot(GameObject& object, Rect area, const std::vector<UiElement>& elements) {
  return SpotReaching(object, area, elements).value_or(area.Center());
}

TapAim AimAt(GameObject& object, const std::vector<UiElement>& elements, const std::string& what) {
  for (const UiElement& e : elements) {
    if (e.object != &object) continue;
    if (!e.onScreen) return {nullptr, {}, what + " is off the screen"};
    return {&object, VisibleSpot(object, e.rect, elements), ""};
  }
  // An object that is not in the list gets the middle of its own rectangle, with no search for a
  // free spot.
  return {&object, object.GetTransform().WorldRect().Center(), ""};
}

TapAim AimAtWidget(World& world, GameObject& object, const std::string& path) {
  // An object with both is judged by its button alone.
  Button* button = object.GetComponent<Button>();
  InputField* field = button ? nullptr : object.GetComponent<InputField>();
  if (!button && !field) return {nullptr, {}, path + " has no button"};
  Component* widget = button ? static_cast<Component*>(button) : field;
  if (!widget->IsActiveAndEnabled()) return {nullptr, {}, "the button at " + path + " is hidden"};
  if (button ? !button->IsPressable() : !field->IsPressable())
    return {nullptr, {}, "the button at " + path + " is not interactable"};
  return AimAt(object, CollectUiElements(world), "the button at " + path);
}

}  // namespace

std::optional<Vec2> SpotReaching(const GameObject& object, Rect area,
                                 const std::vector<UiElement>& elements) {
  auto reaches = [&](Vec2 p) { return HitTest(elements, p).pressTarget == &object; };
  if (reaches(area.Center())) return area.Center();
  constexpr int kGrid = 8;
  for (int i = 0; i < kGrid * kGrid; ++i) {
    // Samples the middles of 8 by 8 cells, row by row. In an area 80 wide and 40 high at the
    // origin, i = 9 is column 1, row 1, which gives (15, 7.5).
    Vec2 p{area.x + area.width * (static_cast<float>(i % kGrid) + 0.5f) / kGrid,
           area.y + area.height * (static_cast<float>(i / kGrid) + 0.5f) / kGrid};
    if (reaches(p)) return p;
  }
  return std::nullopt;
}

TapAim AimAtPath(World& world, const std::string& path) {
  GameObject* object = world.Find(path, true);
  if (!object) return {nullptr, {}, "no object at " + EchoText(path)};
  return AimAtWidget(world, *object, path);
}

TapAim AimAtObject(World& world, GameObject& object) {
  return AimAtWidget(world, object, object.Path());
}

TapAim AimAtLabel(World& world, const std::string& label) {
  std::string_view wanted = Trimmed(label);
  std::vector<UiElement> elements = CollectUiElements(world);
  const UiElement* top = nullptr;
  // The list is in drawing order, so the last match is the one on top. Whether it can be pressed
  // is asked only afterwards: a switched-off button on top is reported, not passed over for one
  // beneath it.
  for (const UiElement& e : elements)
    if (e.button && e.onScreen && Reads(*e.object, wanted)) top = &e;
  if (!top) return {nullptr, {}, "no visible button reads " + Quote(EchoText(label))};
  if (!top->button->IsPressable())
    return {nullptr,
            {},
            "the button reading " + Quote(label) + " (" + top->object->Path() +
                ") is not interactable"};
  return {top->object, VisibleSpot(*top->object, top->rect, elements), ""};
}

}  // namespace engine
