#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/story/ActionStory.h"

namespace game {

// What a story action shows or sounds like, told in a few words for a reader who sees no
// picture and hears no sound ("a kiss", "the school bell rings"). An action with a parameter
// of that value, or with any parameter when `parameter` is empty.
struct EffectNote {
  std::string_view action;
  std::string_view parameter;
  std::string_view note;
};

// Every note, in one table: the one-shot effects, the actors' named animations that the
// story's lines do not put into words themselves, and every sound the story may play.
std::span<const EffectNote> EffectNotes();

// The notes of a line's actions, in order, each once; actions that neither show nor sound
// like anything (clothes, branches, analytics) have none.
std::vector<std::string> NotesOf(const std::vector<ActionStory>& actions);

}  // namespace game
