/*
 * Checks the manager's tables from name to action: effects that can be played and stopped by story
 * name, music names that swap a clip, and names that match nothing. Each test starts in a loaded
 * scene with an empty log, so any line found comes from the calls under test. Effects are set up
 * and silenced on the players directly, and the manager's operations are then judged by which
 * children are playing.
 */
#include <gtest/gtest.h>

#include "tests/game/sound/SoundWorld.h"

namespace game {
namespace {

using testing::EffectChildren;
using testing::SoundWorld;
using Names = std::vector<std::string>;

// The story's effect names; each plays the child of the same name.
const Names kPlayEffects = {
    "Clock",       "Phone",        "Bell",        "Money",        "Calling",
    "DoorNock",    "DoorBell",     "DoorOpen",    "ThrowPaper",   "WriteOnPaper",
    "PhoneSMS",    "Pistaljka",    "KosNavijaci", "Kiss",         "Samar",
    "PhotoCamera", "StoneWindow",  "AutoKocenje", "PhoneEndCall", "DoorBoom",
    "GlassBroken", "ThunderLight", "Wind",        "CarStart",     "PuckanjeGrancica",
    "TableGlass",  "BookOnFloor",  "Explosion",   "PoliceSiren",  "WeddingBells",
    "BoxOpen"};
// These names can be played but not stopped: SoundStopAction answers them with the unknown-name
// error.
const Names kMusic = {"ClassroomQuiet", "PartyMusic", "SkolskoDvoriste"};

struct SoundTables : ::testing::Test, SoundWorld {
  SoundTables() {
    scenes->Add("scene_1", [](engine::World& w) {
      AddManager(w);
      AddMusicCanvas(w);
    });
    world.Scenes().LoadImmediately("scene_1");
    Frame();
    log.Clear();
  }
  // Goes to the players themselves, not through the manager, so the starting state does not depend
  // on the operations being tested.
  void StopEverything() {
    for (const std::string& child : EffectChildren()) Player("SoundManager/" + child)->Stop();
  }
  void PlayEverything() {
    for (const std::string& child : EffectChildren()) Player("SoundManager/" + child)->Play();
  }
  // Keeps the order of the rest, so the result can be compared directly with Playing().
  static Names Without(const Names& all, const std::string& name) {
    Names out;
    for (const std::string& n : all)
      if (n != name) out.push_back(n);
    return out;
  }
  static std::string Unknown(const std::string& name) {
    return "Ne postoji akcija za SoundAction_" + name;
  }
};

TEST_F(SoundTables, EveryPlayNameStartsItsOwnEffect) {
  for (const std::string& name : kPlayEffects) {
    // Without this the effect from the previous round would still be playing and the list would
    // hold two names.
    StopEverything();
    SoundManager::SoundAction(name);
    EXPECT_EQ(Playing(), Names{name});
  }
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(SoundTables, EveryStopNameStopsItsEffectAndMoneyOnlyByItsOwnOperation) {
  for (const std::string& name : Without(kPlayEffects, "Money")) {
    // With all effects running, a stop that hit the wrong child, or more than one, would show as a
    // different gap in the list.
    PlayEverything();
    SoundManager::SoundStopAction(name);
    EXPECT_EQ(Playing(), Without(EffectChildren(), name));
  }
  EXPECT_TRUE(log.Entries().empty());

  // Money has a play name but no stop name. The action logs an error and leaves all effects
  // running; StopMoney() is the way to end it.
  PlayEverything();
  SoundManager::SoundStopAction("Money");
  EXPECT_EQ(log.Errors(), Names{Unknown("Money")});
  EXPECT_EQ(Playing(), EffectChildren());
  SoundManager::StopMoney();
  EXPECT_EQ(Playing(), Without(EffectChildren(), "Money"));

  log.Clear();
  for (const std::string& music : kMusic) SoundManager::SoundStopAction(music);
  EXPECT_EQ(log.Errors(),
            (Names{Unknown("ClassroomQuiet"), Unknown("PartyMusic"), Unknown("SkolskoDvoriste")}));
}

TEST_F(SoundTables, NamesOutsideTheTablesOnlyLogAnError) {
  // Names match exactly; the click sounds have no story name.
  const Names unknown = {"clock",     "CLOCK",      " Clock", "Click_Interface",
                         "ClickNext", "partyMusic", ""};
  // A running Clock is the witness: if case or spaces were ignored, stopping "clock" or " Clock"
  // would silence it.
  Player("SoundManager/Clock")->Play();
  for (const std::string& name : unknown) {
    SCOPED_TRACE("'" + name + "'");
    log.Clear();
    SoundManager::SoundAction(name);
    SoundManager::SoundStopAction(name);
    // One line from the play call and one from the stop call, with the same text for both.
    EXPECT_EQ(log.Errors(), (Names{Unknown(name), Unknown(name)}));
    EXPECT_EQ(Playing(), Names{"Clock"});
    EXPECT_EQ(Player("Canvas")->ClipPath(), "Audio/StoryMusic");
  }
}

TEST_F(SoundTables, EveryEffectOperationReachesItsChildByName) {
  auto* manager = world.Find("SoundManager")->GetComponent<SoundManager>();
  for (const std::string& child : EffectChildren()) {
    std::string suffix = child;
    std::erase(suffix, '_');  // "Click_Next" is PlayClickNext
    // Stops the test when no operation has that name; the checks after it would say nothing
    // useful.
    ASSERT_TRUE(manager->CallOperation("Play" + suffix)) << suffix;
    EXPECT_EQ(Playing(), Names{child});
    ASSERT_TRUE(manager->CallOperation("Stop" + suffix)) << suffix;
    EXPECT_TRUE(Playing().empty()) << suffix;
  }
  // A story action bound in a scene file reaches the same table.
  ASSERT_TRUE(manager->CallOperation("SoundAction", std::string("Kiss")));
  EXPECT_EQ(Playing(), Names{"Kiss"});
  EXPECT_TRUE(log.Errors().empty());
}

TEST_F(SoundTables, MusicNamesSwapTheClipOfTheCanvasPlayer) {
  struct Case {
    std::string name;
    std::string clip;  // empty: the resource is missing
  };
  const Case cases[] = {{"PartyMusic", "Audio/ZurkaMusic"},
                        {"ClassroomQuiet", "Audio/UcionicaTisina"},
                        {"SkolskoDvoriste", ""}};
  // The cases share one player, so the order counts. The missing track comes last, while the
  // classroom clip is playing, and has to leave an empty clip path and silence instead of the old
  // music.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SoundManager::SoundAction(c.name);
    engine::SoundPlayer* music = Player("Canvas");
    EXPECT_EQ(music->ClipPath(), c.clip);
    EXPECT_EQ(music->IsPlaying(), !c.clip.empty()) << "a missing track leaves the player silent";
    EXPECT_EQ(Player("Canvas/Panel")->ClipPath(), "Audio/StoryMusic");
  }
  // Music plays on Canvas, so none of the effect children may have started.
  EXPECT_TRUE(Playing().empty());
  EXPECT_TRUE(log.Errors().empty());
}

}  // namespace
}  // namespace game
