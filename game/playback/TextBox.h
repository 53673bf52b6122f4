#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "game/stage/StageTextBox.h"
#include "game/story/Line.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class MenuManager;

// The speech box of a story scene (object "TexBox"). It types the current line letter by
// letter, formats every text it shows (player's name, wrapping, right-to-left shaping) and moves
// from speaker to speaker: it is re-parented under the speaking actor's text-box holder, whose
// panel gives it its place and look. The end-of-line and next buttons stay where they were.
class TextBox : public engine::Component, public StageTextBox {
 public:
  // Seconds between two typed characters.
  static constexpr float kTypingStep = 0.03f;

  // The director and the actor stage on "Aplikacija" (the components of those classes), told
  // by their named operations "Next", "AnimationNaratorSet", "CurrentActorStopTalk" and
  // "RegisterTextBox", so the box works with whatever is registered under those names.
  engine::Ref<engine::Component> _storyManager;
  engine::Ref<engine::Component> _actorManager;
  engine::Ref<engine::Text> textLine;
  engine::Ref<engine::Button> btnEndOfLine;
  engine::Ref<engine::Button> btnNext;
  bool isShowTextProgress = false;
  // The line to be typed; none while a question is shown. A copy, so it never dangles.
  std::optional<Line> _line;
  engine::Ref<MenuManager> _menuManager;

  void Awake() override;
  void Start() override;

  // Shows a text at once (a question, or empty), stopping any typing.
  void SetText(const std::string& text) override;
  // Starts typing the current line; the end of the box's open animation calls it.
  void AnimScaleFinish() override;
  // Moves the box onto a speaker's text-box holder and opens it there.
  void SetPosition(engine::GameObject* actor) override;
  void Hold(bool hold) override;
  // The end-of-line button: the whole line at once.
  void EndOfLine();
  // The next button (and the end of the kiss animation): on with the story.
  void Next();

  // The player's name put in, wrapped, and shaped for right-to-left languages.
  static std::string FormatLine(const std::string& text);
  // Only the player's name put in for "****": the text as it reads, in logical order.
  static std::string WithPlayerName(const std::string& text);

  // The typing routine, started and stopped by the name "ShowText"; text is already formatted.
  engine::Routine ShowText(std::string text);
  void ShowTextStarted();
  void ShowTextEnded();

 private:
  bool held = false;  // a full-screen moment is on: no typing until it is over

  void ShowOnWidget(const std::string& text);
  std::string WidgetText() const;
  void ShowButton(const engine::Ref<engine::Button>& button, bool shown);
  void CallActorManager(const char* operation, const engine::Arg& arg = {});
};

}  // namespace game
