/*
 * Types the current line onto a text widget and swaps the end-of-line button for the next button
 * when it is done. SetPosition parks the box at a speaker; AnimScaleFinish then starts the
 * ShowText routine, either directly or when the opening animation ends. Typing finishes through
 * ShowTextEnded, or is cut short by EndOfLine or SetText, which stop the routine first. Next
 * clears the box and hands control back to the director. The flag isShowTextProgress and the
 * visibility of the two buttons are shared by these paths and have to change together.
 */
#include "game/playback/TextBox.h"

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/localisation/ArabicShaper.h"
#include "game/localisation/LanguageManager.h"
#include "game/playback/StoryManager.h"
#include "game/playback/TextLayout.h"
#include "game/shell/MenuManager.h"
#include "game/sound/SoundManager.h"

namespace game {
namespace {

template <class T>
engine::Ref<T> RefOf(T* component) {
  return component ? component->template GetRef<T>() : engine::Ref<T>();
}

bool RightToLeft() {
  return ArabicShaper::IsRightToLeftLanguage(LanguageManager::chosenLanguage());
}

}  // namespace

void TextBox::Awake() {
  engine::World& world = GetWorld();
  engine::GameObject& self = GetGameObject();
  if (engine::GameObject* aplikacija = world.Find("Aplikacija", true)) {
    _storyManager = RefOf(aplikacija->GetComponent("StoryManager"));
    _actorManager = RefOf(aplikacija->GetComponent("ActorManager"));
  }
  if (engine::GameObject* text = self.Find("Text"))
    textLine = RefOf(text->GetComponent<engine::Text>());
  // The buttons belong to the place the box starts in and stay there when it moves.
  if (engine::GameObject* parent = self.Parent()) {
    // A box without a parent keeps both button references empty, and ShowButton then does nothing.
    if (engine::GameObject* eol = parent->Find("ButtonEOL"))
      btnEndOfLine = RefOf(eol->GetComponent<engine::Button>());
    if (engine::GameObject* next = parent->Find("ButtonNext"))
      btnNext = RefOf(next->GetComponent<engine::Button>());
  }
  if (engine::GameObject* canvas = world.Find("Canvas", true))
    _menuManager = RefOf(canvas->GetComponent<MenuManager>());
  // Registration needs the real StoryManager class, hence the cast. Another component under that
  // name is not registered with, but still receives the "Next" operation.
  if (auto* director = dynamic_cast<StoryManager*>(_storyManager.Get()))
    director->RegisterTextBox(*this);
  if (engine::Component* stage = _actorManager.Get())
    if (stage->HasOperation("RegisterTextBox"))
      stage->CallOperation("RegisterTextBox", self.GetRef());

  if (!textLine) engine::Log::Warning("TextBox: no Text widget at " + self.Path() + "/Text");
  if (textLine)
    textLine->SetAlignment(RightToLeft() ? engine::Alignment::UpperRight
                                         : engine::Alignment::UpperLeft);
}

void TextBox::Start() {
  ShowButton(btnEndOfLine, false);
  ShowButton(btnNext, false);
}

void TextBox::SetText(const std::string& text) {
  // Stopped before the widget is written, or the next typing step would replace the full text with
  // a partial one.
  StopRoutine("ShowText");
  ShowOnWidget(FormatLine(text));
  isShowTextProgress = false;
}

void TextBox::AnimScaleFinish() {
  // No line while a question is shown: its text stays.
  if (!_line) return;
  // Behind a full-screen moment the line waits for its speaker to come back.
  if (held) return;
  // A second call while a line is being typed starts it over; without the stop, two routines would
  // write to the widget in turn.
  StopRoutine("ShowText");
  StartRoutine("ShowText", ShowText(FormatLine(_line->textLine)));
}

// Sets the flag and nothing else: typing already under way continues, and releasing the hold
// starts nothing until AnimScaleFinish is called again.
void TextBox::Hold(bool hold) { held = hold; }

void TextBox::SetPosition(engine::GameObject* actor) {
  if (!actor) return;
  engine::GameObject& self = GetGameObject();
  if (engine::GameObject* holder = actor->Find("HolderTexBox/PositionTexBox")) {
    // The holder's rectangle gives the box its place and size.
    self.SetParent(holder, false);
    self.SetAsLastSibling();
  } else {
    engine::Log::Warning("TextBox: " + actor->Path() + " has no HolderTexBox/PositionTexBox");
  }
  // The offset is relative to the parent, so it is cleared after the box has moved under its
  // holder. Without a holder the box stays with its old parent and still opens and types.
  GetTransform().SetAnchoredPosition({0, 0});
  MenuManager* menus = _menuManager.Get();
  bool opening = menus && menus->PlayOpenSingleAnimaton(GetComponent<engine::Animator>());
  // Already open: nothing will call back at the end of an open animation, so type now.
  if (!opening) AnimScaleFinish();
}

void TextBox::EndOfLine() {
  // The stopped routine never gets to ShowTextEnded, so the flag and both buttons are set here.
  // While a question is shown there is no line, and only the stop takes effect.
  StopRoutine("ShowText");
  if (!_line) return;
  ShowOnWidget(FormatLine(_line->textLine));
  isShowTextProgress = false;
  ShowButton(btnEndOfLine, false);
  ShowButton(btnNext, true);
}

void TextBox::Next() {
  // Clearing the text and hiding the button must precede the call to the director. For a line
  // whose speaker is not on stage, StoryManager::Present fills the box and shows the button within
  // that call, and doing these steps afterwards would undo it.
  ShowOnWidget("");
  SoundManager::StopAllEffect();
  ShowButton(btnNext, false);
  if (engine::Component* director = _storyManager.Get())
    director->CallOperation("Next");
  else
    engine::Log::Warning("TextBox: no StoryManager on Aplikacija to go on with");
}

// The text is taken by value because the routine outlives the call that starts it: a reference to
// the caller's temporary would dangle after the first wait.
engine::Routine TextBox::ShowText(std::string text) {
  ShowTextStarted();
  ShowOnWidget("");
  if (!RightToLeft()) {
    std::string shown;
    // Whole characters are added, so the widget never gets half a UTF-8 sequence. With a wait of
    // 0.03 seconds after each, 40 characters take at least 1.2 seconds.
    for (const std::string& character : text_layout::Characters(text)) {
      shown += character;
      ShowOnWidget(shown);
      co_await engine::WaitSeconds(kTypingStep);
    }
  } else {
    // Shaped text is in display order, so each line grows from its right end.
    std::string prefix;
    for (const std::string& piece : text_layout::SplitLines(text)) {
      std::vector<std::string> characters = text_layout::Characters(piece);
      std::string tail;
      // Characters are taken from the back and put in front: a piece "abc" appears as "c", "bc",
      // "abc". The prefix keeps the finished lines above it.
      for (size_t j = 1; j <= characters.size(); ++j) {
        tail.insert(0, characters[characters.size() - j]);
        ShowOnWidget(prefix + tail);
        co_await engine::WaitSeconds(kTypingStep);
      }
      // The finished lines are read back from the widget. For an empty piece the loop above does
      // not run, and this adds just one more break, so blank lines survive.
      prefix = WidgetText() + std::string(text_layout::kLineBreak);
      ShowOnWidget(prefix);
      co_await engine::WaitSeconds(kTypingStep);
    }
  }
  ShowTextEnded();
}

void TextBox::ShowTextStarted() {
  isShowTextProgress = true;
  ShowButton(btnEndOfLine, true);
  ShowButton(btnNext, false);
  CallActorManager("AnimationNaratorSet", true);
}

void TextBox::ShowTextEnded() {
  ShowButton(btnEndOfLine, false);
  ShowButton(btnNext, true);
  isShowTextProgress = false;
  CallActorManager("AnimationNaratorSet", false);
  CallActorManager("CurrentActorStopTalk");
}

// Without a widget the text is dropped but the routine still runs to its end, so the next button
// appears and the story can go on.
void TextBox::ShowOnWidget(const std::string& text) {
  if (textLine) textLine->SetText(text);
}

std::string TextBox::WidgetText() const { return textLine ? textLine->GetText() : std::string(); }

void TextBox::ShowButton(const engine::Ref<engine::Button>& button, bool shown) {
  if (button) button->GetGameObject().SetActive(shown);
}

void TextBox::CallActorManager(const char* operation, const engine::Arg& arg) {
  if (engine::Component* actors = _actorManager.Get()) actors->CallOperation(operation, arg);
}

}  // namespace game
