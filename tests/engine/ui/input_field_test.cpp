/*
 * Drives an InputField the way a player would, with taps and queued keyboard input, and checks its
 * text, its focus and the end-of-edit events. Input goes into the world's queue and takes effect
 * when a frame runs, so Type queues and then steps one frame. Focus is held by the dispatcher,
 * which is why the tests look at both the field and the dispatcher. The fixture records events in
 * edits, so a missing or doubled event shows up as a wrong list.
 */
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "tests/support/UiWorld.h"

namespace engine {
namespace {

struct InputFieldTest : ::testing::Test {
  testing_support::UiWorld ui;
  InputField* field = nullptr;
  Text* shown = nullptr;
  Text* placeholder = nullptr;
  std::vector<std::string> edits;  // every end-of-edit event

  InputFieldTest() {
    GameObject* o = ui.Box("InputName", nullptr, {100, 100, 600, 100});
    o->AddComponent<Image>();
    shown = ui.Box("Text", o, {0, 0, 600, 100})->AddComponent<Text>();
    // Neither label is passed to the field. They exist as children before the InputField is added,
    // and the tests then see the field write to one and switch the other off.
    placeholder = ui.Box("Placeholder", o, {0, 0, 600, 100})->AddComponent<Text>();
    // A second target for taps, well away from the field: a tap at (150, 1050) lands here, one at
    // (150, 150) on the field.
    ui.Box("Elsewhere", nullptr, {100, 1000, 600, 100})->AddComponent<Image>();
    field = o->AddComponent<InputField>();
    field->OnEndEdit().AddListener([this](const std::string& text) { edits.push_back(text); });
    ui.Frame();
  }
  void Type(const std::string& text, std::initializer_list<Key> keys = {}) {
    ui.world.GetInput().QueueText(text);
    for (Key k : keys) ui.world.GetInput().QueueKeyDown(k);
    ui.Frame();
    // The releases are queued after the frame, so they are handled in the next one and the same
    // key can be pressed again by a later call.
    for (Key k : keys) ui.world.GetInput().QueueKeyUp(k);
  }
};

TEST_F(InputFieldTest, ATapFocusesItTypingFillsItAndEnterEndsTheEdit) {
  // The frame uses up this text, so it does not turn up later when the field gets the focus.
  Type("ignored");
  EXPECT_EQ(field->GetText(), "") << "no focus, no typing";
  EXPECT_TRUE(placeholder->Enabled());

  ui.Tap({150, 150});
  ASSERT_TRUE(field->IsFocused());
  EXPECT_EQ(ui.dispatcher->Focused(), field);
  Type("Ан");
  Type("a\tb\n");  // control characters are dropped
  EXPECT_EQ(field->GetText(), "Анab");
  EXPECT_EQ(shown->GetText(), "Анab");
  EXPECT_FALSE(placeholder->Enabled());

  // Three presses take b, a and н from "Анab". The last is two bytes in UTF-8, so removing single
  // bytes would leave half a letter.
  Type("", {Key::Backspace});
  Type("", {Key::Backspace});
  Type("", {Key::Backspace});
  EXPECT_EQ(field->GetText(), "А") << "Backspace takes whole letters, not bytes";

  // Text and Enter arrive in the same frame; the letters are taken in before the edit ends, so the
  // event carries "Аna".
  Type("na", {Key::Enter});
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(edits, std::vector<std::string>{"Аna"});
  Type("more");
  EXPECT_EQ(field->GetText(), "Аna");
}

TEST_F(InputFieldTest, LosingTheFocusEndsTheEditOnce) {
  ui.Tap({150, 150});
  Type("Mila");
  ui.Tap({150, 1050});
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(ui.dispatcher->Focused(), nullptr);
  ui.Tap({150, 1050});
  EXPECT_EQ(edits, std::vector<std::string>{"Mila"});

  // Focus from code goes through the dispatcher, so a tap elsewhere still ends it.
  field->Focus();
  EXPECT_EQ(ui.dispatcher->Focused(), field);
  field->GetGameObject().SetActive(false);
  EXPECT_FALSE(field->IsFocused()) << "hiding the field ends the edit";
  // The second edit changed nothing, yet its end is still reported with the current text.
  EXPECT_EQ(edits, (std::vector<std::string>{"Mila", "Mila"}));
}

TEST_F(InputFieldTest, TheLengthCapCountsLettersAndHoldsForTypedAndSetText) {
  field->SetCharacterLimit(5);
  field->Focus();
  // Five letters but seven bytes in UTF-8, so a cap that counted bytes would cut the name short.
  // The field is then full and the next letters are dropped.
  Type("Đorđe");
  Type("vić");
  EXPECT_EQ(field->GetText(), "Đorđe");
  field->SetText("Milica");
  EXPECT_EQ(field->GetText(), "Milic");
  // Lowering the cap trims the text already there, without waiting for typing or a frame.
  field->SetCharacterLimit(3);
  EXPECT_EQ(field->GetText(), "Mil");
  // Zero means no cap. The field still has the focus from above, so "ena" is appended to "Mil".
  field->SetCharacterLimit(0);
  Type("ena");
  EXPECT_EQ(field->GetText(), "Milena");

  // A field that takes no input cannot be focused by a tap.
  field->Unfocus();
  field->SetInteractable(false);
  ui.Tap({150, 150});
  EXPECT_FALSE(field->IsFocused());
}

}  // namespace
}  // namespace engine
