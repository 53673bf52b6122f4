/*
 * Turns the interface's elements into text for a player without a display: passages to read and
 * choices to press. ReadInterface walks the collected elements once, listing each control that a
 * touch can reach and sorting each visible text into either a control's label or a passage. It
 * then labels the choices, and orders both lists by their place on the canvas. The TextScreen
 * methods let later code look up, take out or drop what was gathered, and ScrollIntoView moves a
 * scrolling row so that an object listed while out of view can be brought into it.
 */
#include "engine/host/TextScreen.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/host/TapAim.h"
#include "engine/ui/Button.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/HitTest.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

std::string Trimmed(const std::string& s) {
  constexpr std::string_view blanks = " \t\r\n";
  const size_t first = s.find_first_not_of(blanks);
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

std::string OnOneLine(std::string s) {
  std::replace(s.begin(), s.end(), '\n', ' ');
  return s;
}

// A button that shows no text (an icon) goes by its object's name, in words: "ButtonPlay" is
// "Play", "ButtonWatchVideo" "Watch Video", a clone's "(Clone)" left out.
std::string NameAsLabel(std::string name) {
  // Everything from "(Clone)" on is cut, so whatever follows it is lost too.
  if (const size_t clone = name.find("(Clone)"); clone != std::string::npos) name.resize(clone);
  std::vector<std::string> words;
  for (size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    const bool upper = c >= 'A' && c <= 'Z';
    const bool afterLower = i > 0 && name[i - 1] >= 'a' && name[i - 1] <= 'z';
    // A capital opens a new word only after a small letter, so a run of capitals stays together:
    // "ButtonHUDOpen" gives "Button" and "HUDOpen".
    if (c == '_' || c == ' ' || words.empty() || (upper && afterLower)) {
      // An empty last word is used again, so "Play__Now" gives two words and not three.
      if (words.empty() || !words.back().empty()) words.emplace_back();
      if (c == '_' || c == ' ') continue;
    }
    words.back() += c;
  }
  std::string label;
  for (const std::string& word : words) {
    if (word.empty() || ((word == "Button" || word == "Btn") && words.size() > 1)) continue;
    label += (label.empty() ? "" : " ") + word;
  }
  // When every word was dropped, as for "ButtonBtn", the name itself is the label, so that the
  // choice does not go unnamed.
  return label.empty() ? name : label;
}

// A disabled component does not count, so a text under a disabled button is looked up further and
// may end as a plain passage.
bool IsControl(const GameObject& object) {
  const Button* button = object.GetComponent<Button>();
  const InputField* field = object.GetComponent<InputField>();
  return (button && button->Enabled()) || (field && field->Enabled());
}

// The button or input field a text is part of: its own object's, or the nearest above it.
const GameObject* ControlOf(const GameObject& object) {
  for (const GameObject* o = &object; o != nullptr; o = o->Parent())
    if (IsControl(*o)) return o;
  return nullptr;
}

bool Pressable(const UiElement& e) {
  if (e.button) return e.button->IsPressable();
  if (e.inputField) return e.inputField->IsPressable();
  return false;
}

ScrollView* ScrollViewAbove(const GameObject& object) {
  for (const GameObject* o = object.Parent(); o != nullptr; o = o->Parent())
    if (ScrollView* view = o->GetComponent<ScrollView>(); view && view->Enabled()) return view;
  return nullptr;
}

// A control scrolled out of its row's view, in a row that a touch reaches.
bool ScrolledAway(const UiElement& e, const std::vector<UiElement>& elements) {
  if (!e.hasClip) return false;
  ScrollView* view = ScrollViewAbove(*e.object);
  GameObject* viewport = view ? view->Viewport() : nullptr;
  if (viewport == nullptr) return false;
  for (const UiElement& port : elements) {
    if (port.object != viewport) continue;
    if (!port.onScreen) return false;
    // The middle of the viewport stands for the whole row: if the surface hit there is not the
    // viewport or something below it, as when a panel lies over it, the row's hidden controls are
    // not offered.
    const UiHit hit = HitTest(elements, port.rect.Center());
    for (const GameObject* o = hit.surface; o != nullptr; o = o->Parent())
      if (o == viewport) return true;
    return false;
  }
  return false;
}

// Top to bottom (the canvas's y grows upwards), then left to right; ties keep drawing order.
template <class T>
void SortByPlace(std::vector<T>& items, Vec2 (*placeOf)(const T&)) {
  std::stable_sort(items.begin(), items.end(), [placeOf](const T& a, const T& b) {
    const Vec2 pa = placeOf(a), pb = placeOf(b);
    // Rounding puts controls with tiny differences in height on one line: 100.2 and 99.8 both
    // become 100, and x decides. Comparing rounded values also keeps the order consistent, as
    // sorting requires, which a "nearly equal" test would not.
    const float ya = std::round(pa.y), yb = std::round(pb.y);
    if (ya != yb) return ya > yb;
    return std::round(pa.x) < std::round(pb.x);
  });
}

}  // namespace

// Searches the numbered choices only, not `next` or `home`. The pointer goes into the vector, so
// adding or removing choices can invalidate it.
TextChoice* TextScreen::ChoiceOn(const GameObject* object) {
  for (TextChoice& choice : choices)
    if (choice.object.Get() == object) return &choice;
  return nullptr;
}

std::optional<TextChoice> TextScreen::TakeChoice(const GameObject* object) {
  for (auto it = choices.begin(); it != choices.end(); ++it) {
    if (it->object.Get() != object) continue;
    TextChoice taken = std::move(*it);
    // The choices after it move up, so their numbers go down by one.
    choices.erase(it);
    return taken;
  }
  return std::nullopt;
}

void TextScreen::DropPassagesOf(const GameObject* object) {
  if (object == nullptr) return;
  std::erase_if(passages, [object](const TextPassage& p) {
    // A passage without a source never enters this loop and is kept.
    for (const GameObject* o = p.source.Get(); o != nullptr; o = o->Parent())
      if (o == object) return true;
    return false;
  });
}

TextScreen ReadInterface(World& world) {
  const std::vector<UiElement> elements = CollectUiElements(world);
  TextScreen screen;
  struct Placed {
    TextPassage passage;
    Vec2 place;
  };
  std::vector<Placed> passages;
  std::map<const GameObject*, std::vector<std::string>> labels;

  std::set<const GameObject*> listed;
  for (const UiElement& e : elements) {
    // An element on screen needs a spot where a touch really reaches it; one off screen is listed
    // only if its row can be scrolled to it.
    if ((e.button || e.inputField) && Pressable(e) &&
        (e.onScreen ? SpotReaching(*e.object, e.rect, elements).has_value()
                    : ScrolledAway(e, elements))) {
      TextChoice choice;
      choice.object = e.object->GetRef();
      choice.kind = e.button ? TextChoice::Kind::Button : TextChoice::Kind::InputField;
      choice.place = e.rect.Center();
      screen.choices.push_back(std::move(choice));
      listed.insert(e.object);
    }
    if (!e.text || e.alpha <= 0 || e.text->DrawColor().a <= 0) continue;
    const std::string text = Trimmed(e.text->GetText());
    if (text.empty()) continue;
    // A control comes before the texts below it, so it is listed by now if it is at all.
    if (const GameObject* control = ControlOf(*e.object)) {
      // The text of a control that is not listed is left out altogether, so the words of a button
      // that cannot be pressed are not read as a passage. No check for being on screen here: a
      // button scrolled away still needs its label.
      if (listed.contains(control)) labels[control].push_back(OnOneLine(text));
    } else if (e.onScreen) {
      passages.push_back({{text, e.object->GetRef()}, e.rect.Center()});
    }
  }

  for (TextChoice& choice : screen.choices) {
    const std::vector<std::string>& shown = labels[choice.object.Get()];
    // Several texts are joined in the order the elements were collected, not by place.
    for (const std::string& text : shown) choice.label += (choice.label.empty() ? "" : " ") + text;
    if (choice.label.empty()) choice.label = NameAsLabel(choice.object->Name());
  }
  SortByPlace<TextChoice>(screen.choices, [](const TextChoice& c) { return c.place; });
  SortByPlace<Placed>(passages, [](const Placed& p) { return p.place; });
  for (Placed& p : passages) screen.passages.push_back(std::move(p.passage));
  return screen;
}

bool ScrollIntoView(GameObject& object) {
  ScrollView* view = ScrollViewAbove(object);
  GameObject* content = view ? view->Content() : nullptr;
  GameObject* viewport = view ? view->Viewport() : nullptr;
  if (content == nullptr || viewport == nullptr) return false;
  const Rect row = content->GetTransform().WorldRect();
  const Rect port = viewport->GetTransform().WorldRect();
  const float range = row.width - port.width;
  // A row no wider than its view has nowhere to scroll; this also keeps the division below from
  // dividing by zero.
  if (range <= 0) return true;
  // Where the row's left edge must be for the object's middle to be the view's.
  const float offset = object.GetTransform().WorldRect().Center().x - row.x;
  const float left = port.Center().x - offset;
  // With a row 1000 wide at x 0, a view 400 wide at x 0 and the object's middle at 500, left is
  // 200 - 500 = -300 and the position -(-300) / 600 = 0.5. An object near an end gives a value
  // outside 0 to 1, and the clamp stops the row at its edge.
  view->SetHorizontalNormalizedPosition(std::clamp((port.x - left) / range, 0.0f, 1.0f));
  return true;
}

}  // namespace engine
