#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"

namespace engine {

class GameObject;
class World;

// Something to read on the screen: a text the interface shows, or what the game says of it.
struct TextPassage {
  std::string text;        // in logical order; may hold line breaks
  Ref<GameObject> source;  // the object that shows it; none for what the game adds
};

// Something to press: a button, or an input field to type into.
struct TextChoice {
  enum class Kind { Button, InputField };

  std::string label;
  // What changes by itself while nobody presses anything (a time left): printed after the
  // label, but never a reason to show the screen again.
  std::string detail;
  Ref<GameObject> object;
  Kind kind = Kind::Button;
  Vec2 place;  // the middle of it on the canvas, for ordering
};

// One moment of the game as the text mode shows it.
struct TextScreen {
  std::vector<TextPassage> passages;
  std::vector<TextChoice> choices;  // numbered from 1 in this order
  // Pressed by Enter (a next button, a confirmation); with none, Enter presses the only choice.
  // Its label is said only when there are choices beside it.
  std::optional<TextChoice> next;
  // Pressed by `h`.
  std::optional<TextChoice> home;
  // Where the game is (a line's place in the story, say): a new moment is shown again even when
  // it reads like the last one.
  std::string moment;
  // The game is still on its way to something to press (a line being typed, a panel opening):
  // the text mode lets it run on.
  bool busy = false;
  // Nothing here that the next screen does not say again (a question's line, before its
  // answers come): the text mode presses `next` by itself rather than ask the player to.
  bool passOn = false;

  // Anything at all to press.
  bool Pressable() const { return !choices.empty() || next || home; }
  // The choice on that object; null when it is none of them.
  TextChoice* ChoiceOn(const GameObject* object);
  // Takes the choice on that object out of the numbered ones; none when it is not there.
  std::optional<TextChoice> TakeChoice(const GameObject* object);
  // Drops the passages shown by that object or any object below it.
  void DropPassagesOf(const GameObject* object);
};

// The screen as the interface shows it, before the game says more: every shown text that
// belongs to no button, top to bottom, as a passage; every button and input field that can be
// pressed now and that a touch reaches, top to bottom and left to right, as a choice labelled
// with the texts it shows (a button without any by its object's name in words: "ButtonPlay" is
// "Play"). Buttons of a scrolling
// row count whether they are scrolled into view or not, as long as the row itself can be
// touched: a player would scroll to them.
TextScreen ReadInterface(World& world);

// Scrolls the scrolling row the object is in so that the object is in the middle of its view
// (or as near as the row goes); false when it is in no scrolling row.
bool ScrollIntoView(GameObject& object);

}  // namespace engine
