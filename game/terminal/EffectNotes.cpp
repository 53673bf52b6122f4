/*
 * Turns story actions into short phrases through one constant table. NotesOf takes a line's
 * actions in order, asks FindNote for the first row that fits each, and gathers the phrases
 * without repeats; EffectNotes hands out the same table for reading. There is no mutable state, so
 * calls may come in any order.
 */
#include "game/terminal/EffectNotes.h"

#include <algorithm>
#include <array>

namespace game {
namespace {

// Rows are tried from the top, so a row with an empty parameter hides later rows for the same
// action. The size must match the rows: too small a size does not compile, and too large a one
// leaves blank rows at the end, which would fit an action with an empty function and give an empty
// note.
constexpr std::array<EffectNote, 59> kNotes{{
    // Full-screen moments and one-shot effects.
    {"KissAnim", "Play", "a kiss"},
    {"PedroFlower", "Show", "Pedro holds out a flower"},
    {"MomentAnim", "", "a moment to remember"},
    {"MomentAnimShare", "", "a picture of the moment"},
    {"MomentAnimStay", "On", "a moment to remember"},
    {"Unconscios", "", "everything goes black"},
    {"PhotoAnim", "", "a photo"},
    {"PaperAnim", "", "a paper flies"},
    {"FoundItem", "", "something is found"},
    {"FoundItem2", "", "something is found"},
    {"FoundItemStay", "On", "something is found"},
    {"BasketBall", "On", "a basketball"},
    {"BasketballAnim", "Fly", "the ball flies"},
    {"BasketballAnim", "Catch", "the ball is caught"},
    {"Particle", "On", "hearts float up"},
    {"Particle2", "On", "confetti"},
    {"LightRoom", "Off", "the lights go down"},
    {"LightRoom", "On", "the lights come up"},
    {"ClockAnima", "On", "the clock's hands race"},
    // The actors' named animations that the words leave out (the phone's ring is a sound, the
    // calendar and the clock are in the words, the thought cloud goes with the speaker's name).
    {"AnimationActor", "SMSnotif", "a text message"},
    {"AnimationActor", "SchoolBell", "the school bell rings"},
    {"AnimationActor", "Money", "money flies"},
    // Sounds.
    {"SoundOn", "Clock", "an alarm clock rings"},
    {"SoundOn", "Phone", "the phone rings"},
    {"SoundOn", "Bell", "the school bell rings"},
    {"SoundOn", "Money", "coins jingle"},
    {"SoundOn", "Calling", "a phone rings at the other end"},
    {"SoundOn", "DoorNock", "a knock at the door"},
    {"SoundOn", "DoorBell", "the doorbell rings"},
    {"SoundOn", "DoorOpen", "a door opens"},
    {"SoundOn", "PhoneSMS", "a text message"},
    {"SoundOn", "WriteOnPaper", "a pen scratches on paper"},
    {"SoundOn", "ThrowPaper", "a paper is thrown"},
    {"SoundOn", "Pistaljka", "a whistle blows"},
    {"SoundOn", "KosNavijaci", "the crowd cheers"},
    {"SoundOn", "Kiss", "a kiss"},
    {"SoundOn", "Samar", "a slap"},
    {"SoundOn", "PhotoCamera", "a camera clicks"},
    {"SoundOn", "StoneWindow", "a pebble hits the window"},
    {"SoundOn", "AutoKocenje", "brakes screech"},
    {"SoundOn", "PhoneEndCall", "the call ends"},
    {"SoundOn", "DoorBoom", "a door slams"},
    {"SoundOn", "BoxOpen", "a box opens"},
    {"SoundOn", "GlassBroken", "glass breaks"},
    {"SoundOn", "ThunderLight", "thunder"},
    {"SoundOn", "Wind", "the wind blows"},
    {"SoundOn", "CarStart", "a car starts"},
    {"SoundOn", "PuckanjeGrancica", "a twig snaps"},
    {"SoundOn", "TableGlass", "glasses clink"},
    {"SoundOn", "BookOnFloor", "a book falls"},
    {"SoundOn", "Explosion", "a bang"},
    {"SoundOn", "PoliceSiren", "a police siren"},
    {"SoundOn", "WeddingBells", "wedding bells"},
    // Music.
    {"SoundOn", "ClassroomQuiet", "a quiet classroom"},
    {"SoundOn", "PartyMusic", "party music"},
    {"SoundOn", "SkolskoDvoriste", "the noise of the schoolyard"},
    // Stopping a sound that was told of.
    {"SoundOff", "Wind", "the wind drops"},
    {"SoundOff", "PoliceSiren", "the siren stops"},
    {"ClockAnima", "Off", "the clock stops"},
}};

// Names are compared exactly, case included. Returns null when no row fits: LightRoom without a
// parameter matches neither "Off" nor "On".
const EffectNote* FindNote(const ActionStory& action) {
  // Only the first parameter counts. The conditional makes a temporary string, which the reference
  // keeps alive until the function returns.
  const std::string& parameter = action.listParameter.empty() ? "" : action.listParameter.front();
  for (const EffectNote& note : kNotes)
    if (note.action == action.function && (note.parameter.empty() || note.parameter == parameter))
      return &note;
  return nullptr;
}

}  // namespace

// The span views the static table, so it stays valid for the whole run and callers needn't copy
// it.
std::span<const EffectNote> EffectNotes() { return kNotes; }

std::vector<std::string> NotesOf(const std::vector<ActionStory>& actions) {
  std::vector<std::string> notes;
  for (const ActionStory& action : actions) {
    const EffectNote* note = FindNote(action);
    if (note == nullptr) continue;
    std::string text(note->note);
    // Compared by wording, not by action: KissAnim with "Play" and SoundOn with "Kiss" on one line
    // give a single "a kiss", at the place of the earlier one.
    if (std::find(notes.begin(), notes.end(), text) == notes.end()) notes.push_back(text);
  }
  return notes;
}

}  // namespace game
