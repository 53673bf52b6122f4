#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Text;

// One line of text the player types into. A tap focuses it (through the event dispatcher);
// while focused it takes the frame's typed text (control characters dropped) and Backspace
// removes the last letter. Enter or losing the focus ends the edit and raises the end-of-edit
// event with the text. A length cap above 0 limits the text to that many letters (code points),
// also text set by code. The text shows in the text widget (child "Text" by default); the
// placeholder (child "Placeholder") shows while the text is empty.
class InputField : public Component {
 public:
  const std::string& GetText() const { return text; }
  void SetText(const std::string& utf8);
  int CharacterLimit() const { return characterLimit; }
  void SetCharacterLimit(int limit);

  bool IsFocused() const { return focused; }
  void Focus();
  // Ends the edit if it was focused.
  void Unfocus();

  bool Interactable() const { return interactable; }
  void SetInteractable(bool on);
  bool IsPressable() const;

  Text* TextComponent() const;
  Text* Placeholder() const;
  UiEvent<std::string>& OnValueChanged() { return onValueChanged; }
  UiEvent<std::string>& OnEndEdit() { return onEndEdit; }

  void Configure(const Node& node) override;
  void Awake() override;
  void OnDisable() override;
  void Update() override;

 private:
  friend class EventDispatcher;
  // The dispatcher keeps which field has the focus and calls these.
  void GainFocus();
  void LoseFocus();
  std::string Capped(std::string utf8) const;
  void Assign(std::string utf8);
  void Show();

  std::string text;
  int characterLimit = 0;
  bool interactable = true;
  bool focused = false;
  std::string textPath = "./Text";
  std::string placeholderPath = "./Placeholder";
  Ref<Text> textComponent;
  Ref<Text> placeholder;
  UiEvent<std::string> onValueChanged;
  UiEvent<std::string> onEndEdit;
};

}  // namespace engine
