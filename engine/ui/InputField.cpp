/*
 * Edits one line of text, with typing, Backspace, SetText and a new limit all passing through
 * Assign, which caps, stores, shows and announces the change. Focus requests go through the
 * current dispatcher when there is one, and it calls back GainFocus and LoseFocus; without one the
 * field changes its own state. Configure stores the text and paths without raising events, and
 * Awake then finds the widgets and shows the text.
 */
#include "engine/ui/InputField.h"

#include "engine/core/World.h"
#include "engine/ui/EventDispatcher.h"
#include "engine/ui/InputGroup.h"
#include "engine/ui/SettingsReader.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

namespace engine {

std::string InputField::Capped(std::string utf8) const {
  if (characterLimit > 0 && CodePointCount(utf8) > static_cast<size_t>(characterLimit))
    return FirstCodePoints(utf8, static_cast<size_t>(characterLimit));
  return utf8;
}

void InputField::Assign(std::string utf8) {
  // Capping comes before the comparison, so typing "d" into a full "abc" with limit 3 changes
  // nothing and raises no event.
  utf8 = Capped(std::move(utf8));
  if (utf8 == text) return;
  text = std::move(utf8);
  Show();
  GetWorld().MarkChanged();
  // Raised last, so listeners find the new text already stored and shown.
  onValueChanged.Invoke(GetGameObject(), "onValueChanged of " + Describe(), text);
}

void InputField::SetText(const std::string& utf8) { Assign(utf8); }

void InputField::SetCharacterLimit(int limit) {
  characterLimit = limit < 0 ? 0 : limit;
  // A lower limit cuts the present text and raises onValueChanged; a higher one, or 0, leaves it
  // alone.
  Assign(text);
}

void InputField::Focus() {
  if (focused) return;
  if (EventDispatcher* d = EventDispatcher::Current(GetWorld()))
    d->SetFocus(this);
  else
    GainFocus();
}

void InputField::Unfocus() {
  if (!focused) return;
  EventDispatcher* d = EventDispatcher::Current(GetWorld());
  // The dispatcher is asked only if it holds this very field; otherwise clearing its focus would
  // end another field's edit.
  if (d && d->Focused() == this)
    d->SetFocus(nullptr);
  else
    LoseFocus();
}

void InputField::GainFocus() {
  if (focused) return;
  focused = true;
  GetWorld().MarkChanged();
}

void InputField::LoseFocus() {
  if (!focused) return;
  // Cleared before the event, so a listener that calls Unfocus returns at once and the edit
  // doesn't end twice.
  focused = false;
  GetWorld().MarkChanged();
  onEndEdit.Invoke(GetGameObject(), "onEndEdit of " + Describe(), text);
}

void InputField::SetInteractable(bool on) {
  if (on == interactable) return;
  interactable = on;
  if (!on) Unfocus();
  GetWorld().MarkChanged();
}

bool InputField::IsPressable() const {
  return interactable && IsActiveAndEnabled() && InputGroup::InteractableAt(GetGameObject());
}

Text* InputField::TextComponent() const { return textComponent.Get(); }

Text* InputField::Placeholder() const { return placeholder.Get(); }

void InputField::Show() {
  if (Text* t = textComponent.Get()) t->SetText(text);
  if (Text* p = placeholder.Get()) p->SetEnabled(text.empty());
}

void InputField::Update() {
  if (!focused) return;
  const Input& input = GetWorld().GetInput();
  std::string typed = WithoutControlCharacters(input.TypedText());
  // Typed text is added before Backspace is handled, and Enter comes last so that onEndEdit
  // carries this frame's typing too.
  if (!typed.empty()) Assign(text + typed);
  if (input.GetKeyDown(Key::Backspace)) {
    // Shortened as a copy, because Assign compares with the stored text to notice a change.
    std::string shorter = text;
    if (PopLastCodePoint(shorter)) Assign(shorter);
  }
  if (input.GetKeyDown(Key::Enter)) Unfocus();
}

void InputField::OnDisable() { Unfocus(); }

void InputField::Configure(const Node& node) {
  Component::Configure(node);
  SettingsReader read(node, "InputField");
  read.Read("text", text);
  read.Read("characterLimit", characterLimit);
  if (characterLimit < 0) characterLimit = 0;
  read.Read("interactable", interactable);
  read.Read("textComponent", textPath);
  read.Read("placeholder", placeholderPath);
  text = Capped(text);
  onValueChanged.ReadBindings(node, "onValueChanged", "InputField");
  onEndEdit.ReadBindings(node, "onEndEdit", "InputField");
  read.WarnUnknown({"onValueChanged", "onEndEdit"});
}

void InputField::Awake() {
  focused = false;
  World& w = GetWorld();
  auto find = [&](const std::string& path) -> Ref<Text> {
    GameObject* o = path.empty() ? nullptr : w.ResolvePath(GetGameObject(), path);
    Text* t = o ? o->GetComponent<Text>() : nullptr;
    return t ? t->GetRef<Text>() : Ref<Text>();
  };
  textComponent = find(textPath);
  placeholder = find(placeholderPath);
  Show();
}

}  // namespace engine
