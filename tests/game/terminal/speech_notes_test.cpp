/*
 * Checks the words the text mode adds to the story: who is said to speak, and what is told of
 * sounds and animations. Speaker names are checked case by case. The effect notes are compared
 * with the sound and action tables in both directions, so a new sound the story may play fails
 * here until it has a note, and so does a note for a name those tables do not have.
 */
#include <gtest/gtest.h>

#include "game/playback/ActionTable.h"
#include "game/sound/SoundTables.h"
#include "game/terminal/EffectNotes.h"
#include "game/terminal/SpeakerNames.h"

namespace game {
namespace {

TEST(SpeakerNames, ThePlayerByNameNarratorsAndMessagesByNoneOthersAsTheBookHasThem) {
  struct Case {
    std::string actor, player, shown;
  };
  // A leading "Me" is not enough to be the player: MeMichael counts, Melody does not. "Mom_Phone"
  // loses its suffix, but "_Phone" stays whole, as cutting it would leave no name. With an empty
  // player name, "Me" is shown as it stands.
  for (const Case& c : std::vector<Case>{{"Me", "Zoë", "Zoë"},
                                         {"me", "Zoë", "Zoë"},
                                         {"MeMichael", "Zoë", "Zoë"},
                                         {"Me", "", "Me"},
                                         {"Narator", "Zoë", ""},
                                         {"Narator_Clock", "Zoë", ""},
                                         {"SMS", "Zoë", ""},
                                         {"Mom_Phone", "Zoë", "Mom"},
                                         {"_Phone", "Zoë", "_Phone"},
                                         {"Jason", "Zoë", "Jason"},
                                         {"Melody", "Zoë", "Melody"}})
    EXPECT_EQ(SpeakerName(c.actor, c.player), c.shown) << c.actor;
}

TEST(EffectNotes, EverySoundTheStoryMayPlayIsToldAndEveryNoteNamesAnActionThereIs) {
  auto noted = [](std::string_view action, std::string_view parameter) {
    for (const EffectNote& note : EffectNotes())
      if (note.action == action && note.parameter == parameter) return true;
    return false;
  };
  for (const sound::SoundEffect& effect : sound::Effects()) {
    // Effects marked NoStoryName are passed over: they need no note.
    if (effect.use != sound::StoryUse::NoStoryName) {
      EXPECT_TRUE(noted("SoundOn", effect.child)) << effect.child;
    }
  }
  for (const sound::MusicTrack& music : sound::MusicTracks())
    EXPECT_TRUE(noted("SoundOn", music.name)) << music.name;

  for (const EffectNote& note : EffectNotes()) {
    EXPECT_NE(FindAction(note.action), nullptr) << note.action;
    if (note.action == "SoundOn") {
      EXPECT_NE(sound::FindPlayName(note.parameter), nullptr) << note.parameter;
    }
    if (note.action == "SoundOff") {
      EXPECT_NE(sound::FindStopName(note.parameter), nullptr) << note.parameter;
    }
    EXPECT_FALSE(note.note.empty());
  }
}

TEST(EffectNotes, ALinesActionsGiveEachNoteOnceInOrderAndSilentActionsNone) {
  auto actions = [](std::initializer_list<const char*> formats) {
    std::vector<ActionStory> out;
    for (const char* f : formats) out.emplace_back(f);
    return out;
  };
  // Three actions, one note: the kiss and its sound are told once, and the scene change adds
  // nothing.
  EXPECT_EQ(NotesOf(actions({"KissAnim_Play", "SoundOn_Kiss", "NextScene_19a"})),
            std::vector<std::string>{"a kiss"});
  EXPECT_EQ(NotesOf(actions({"SoundOn_Bell", "AnimationActor_SchoolBell", "SoundOn_Wind"})),
            (std::vector<std::string>{"the school bell rings", "the wind blows"}));
  // An unknown sound gives no note, just as a silent action does.
  EXPECT_TRUE(NotesOf(actions({"KissAnim_Show", "ChangeClothes_Casual", "AnimationActor_Clock",
                               "SoundOn_NoSuchSound"}))
                  .empty());
}

}  // namespace
}  // namespace game
