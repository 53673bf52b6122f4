/*
 * Checks the sound setting: its first value, how it is stored, and what it allows while off. The
 * fixture only registers a scene, so a test can prepare the settings store before Start() loads it
 * and wakes the manager. After that the tests switch sound through the static operations and
 * compare the stored number, the manager's answer and the canvas music.
 */
#include <gtest/gtest.h>

#include "tests/game/sound/SoundWorld.h"

namespace game {
namespace {

using testing::SoundWorld;
using Names = std::vector<std::string>;

struct SoundSetting : ::testing::Test, SoundWorld {
  SoundSetting() {
    scenes->Add("scene_1", [](engine::World& w) {
      AddManager(w);
      AddMusicCanvas(w);
    });
  }
  void Start() {
    world.Scenes().LoadImmediately("scene_1");
    Frame();
  }
  // The default of -1 tells "nothing stored" apart from a stored off (0) and on (1).
  int Stored() { return binding.Store().GetInt("SoundOn", -1); }
  // Whether the two music players of the scene are on, and whether the first plays.
  std::string Music() {
    // One string covers the whole state, for example "on/on/playing" or "off/off/silent", so a
    // failure shows all three parts together.
    return std::string(Player("Canvas")->Enabled() ? "on" : "off") + "/" +
           (Player("Canvas/Panel")->Enabled() ? "on" : "off") + "/" +
           (Player("Canvas")->IsPlaying() ? "playing" : "silent");
  }
};

TEST_F(SoundSetting, TheFirstStartTurnsSoundOnAndKeepsIt) {
  Start();
  EXPECT_TRUE(SoundManager::soundOn());
  EXPECT_EQ(Stored(), 1);
  // The value has to be saved as well as set; without the save it would still count as an unsaved
  // change.
  EXPECT_FALSE(binding.Store().HasUnsavedChanges());
  EXPECT_EQ(Music(), "on/on/playing");
}

TEST_F(SoundSetting, AStoredOffSilencesTheSceneMusicFromTheStart) {
  // Written before Start(), so the scene meets a setting that is already off and the music must
  // not start even though its players are set to play on waking.
  binding.Store().SetInt("SoundOn", 0);
  binding.Store().Save();
  Start();
  EXPECT_FALSE(SoundManager::soundOn());
  EXPECT_EQ(Music(), "off/off/silent");
  SoundManager::SoundAction("Bell");
  SoundManager::PlayClickInterface();
  EXPECT_TRUE(Playing().empty());
}

TEST_F(SoundSetting, SwitchingKeepsTheChoiceAndAppliesItToTheMusicAtOnce) {
  Start();
  // The steps run on one world, each from the state the last one left: stored 0, 1, 0, 0, 1. The
  // fourth calls SoundOff while sound is already off and must change nothing.
  struct Step {
    void (*change)();
    int stored;
    const char* music;
  };
  const Step steps[] = {
      {&SoundManager::SoundOff, 0, "off/off/silent"},
      {&SoundManager::SoundSwitch, 1, "on/on/playing"},  // the scene's player starts when enabled
      {&SoundManager::SoundSwitch, 0, "off/off/silent"},
      {&SoundManager::SoundOff, 0, "off/off/silent"},
      {&SoundManager::SoundOn, 1, "on/on/playing"},
  };
  for (const Step& s : steps) {
    s.change();
    EXPECT_EQ(Stored(), s.stored);
    EXPECT_EQ(SoundManager::soundOn(), s.stored == 1);
    EXPECT_FALSE(binding.Store().HasUnsavedChanges()) << "saved at once";
    EXPECT_EQ(Music(), s.music);
  }
}

TEST_F(SoundSetting, WhileSoundIsOffNothingStartsOrStops) {
  Start();
  SoundManager::SoundAction("Phone");
  SoundManager::SoundOff();
  EXPECT_EQ(Playing(), Names{"Phone"}) << "switching off does not cut a running effect";

  // With sound off the stop operations are ignored too, whether by story name, by own operation,
  // for all effects or by object. Phone therefore keeps playing, and only the same stop call after
  // SoundOn() ends it.
  SoundManager::SoundStopAction("Phone");
  SoundManager::StopPhone();
  SoundManager::StopAllEffect();
  SoundManager::StopOnObject(world.Find("SoundManager/Phone"));
  SoundManager::SoundAction("Kiss");
  SoundManager::PlayOnObject(world.Find("SoundManager/Kiss"));
  EXPECT_EQ(Playing(), Names{"Phone"});

  // A music swap still takes the new clip, which starts only when sound is back on.
  SoundManager::SoundAction("PartyMusic");
  EXPECT_EQ(Player("Canvas")->ClipPath(), "Audio/ZurkaMusic");
  EXPECT_EQ(Music(), "off/off/silent");
  SoundManager::SoundOn();
  EXPECT_EQ(Music(), "on/on/playing");
  EXPECT_EQ(Player("Canvas")->ClipPath(), "Audio/ZurkaMusic");

  SoundManager::SoundStopAction("Phone");
  EXPECT_TRUE(Playing().empty());
  EXPECT_TRUE(log.Errors().empty());
}

TEST_F(SoundSetting, AMusicActionWithoutACanvasIsReportedAndChangesNothing) {
  scenes->Add("Bare", [](engine::World& w) { AddManager(w); });
  world.Scenes().LoadImmediately("Bare");
  Frame();
  // Drops what the load logged, so that the comparison below sees only the two calls.
  log.Clear();
  SoundManager::SoundAction("PartyMusic");
  SoundManager::CheckBackgroundMusic();
  // Two calls but one line: the music action reports the missing player, while
  // CheckBackgroundMusic passes over it silently.
  EXPECT_EQ(log.Texts(engine::LogLevel::Warning),
            Names{"SoundAction_PartyMusic: this scene has no music player on Canvas"});
  EXPECT_TRUE(log.Errors().empty());
}

}  // namespace
}  // namespace game
