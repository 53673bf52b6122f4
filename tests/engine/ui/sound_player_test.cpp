/*
 * Plays silent clips on a SoundPlayer and follows its state through simulated frames, with no
 * sound device involved. The player keeps its own clock, which Play sets to zero and frames
 * advance, and it stops by itself when the clip is over unless it loops. The tests also cover what
 * stops a sound from outside: a new clip, a disabled component or a hidden object. PlayCount and
 * the world's change count are checked because others read them to notice a new start or a change.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/media/SoundClip.h"
#include "engine/ui/SoundPlayer.h"
#include "tests/support/UiWorld.h"
#include "tests/support/Wav.h"

namespace engine {
namespace {

// A silent 16-bit mono WAV of that many seconds at 8000 samples a second.
std::shared_ptr<const SoundClip> Silence(double seconds) {
  // The bytes are a real WAV, so the clip goes through the normal decoding and its length comes
  // from the data.
  std::vector<std::uint8_t> b = testing_support::SilentWavBytes(seconds);
  std::string error;
  auto clip = SoundClip::FromBytes("Audio/Silence", std::move(b), SoundFormat::Wav, &error);
  EXPECT_TRUE(clip) << error;
  return clip;
}

struct SoundPlayerTest : ::testing::Test {
  testing_support::UiWorld ui;
  // Uses ui while the members are being initialised, so it must stay declared after it.
  SoundPlayer* player = ui.world.CreateObject("Bell")->AddComponent<SoundPlayer>();

  SoundPlayerTest() { player->SetClip(Silence(0.5), "Audio/Silence"); }
  void Seconds(double s) { ui.Frame(static_cast<int>(s * 60 + 0.5)); }
};

TEST_F(SoundPlayerTest, PlayingEndsByItselfAfterTheClipUnlessItLoops) {
  EXPECT_DOUBLE_EQ(player->ClipLength(), 0.5);
  EXPECT_FALSE(player->IsPlaying());
  player->Play();
  EXPECT_TRUE(player->IsPlaying());
  Seconds(0.4);
  EXPECT_TRUE(player->IsPlaying());
  EXPECT_NEAR(player->Time(), 0.4, 1e-6);
  Seconds(0.2);
  EXPECT_FALSE(player->IsPlaying()) << "the clip is over";

  player->SetLoop(true);
  player->Play();
  // Two full rounds of 0.5 fit into 1.2 seconds, which leaves the clock at 0.2.
  Seconds(1.2);
  EXPECT_TRUE(player->IsPlaying());
  EXPECT_NEAR(player->Time(), 0.2, 1e-6) << "a loop goes round";
  player->Stop();
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_EQ(player->Time(), 0);
}

TEST_F(SoundPlayerTest, PlayStartsFromTheBeginningEveryTime) {
  player->Play();
  Seconds(0.3);
  // A restart leaves IsPlaying true throughout, so the count is what tells the two starts apart.
  unsigned count = player->PlayCount();
  player->Play();
  EXPECT_EQ(player->Time(), 0);
  EXPECT_EQ(player->PlayCount(), count + 1) << "the backend sees a new start";
  // Counted from the first start this would be 0.7 seconds, past the clip's 0.5; it still plays
  // because the clock began again.
  Seconds(0.4);
  EXPECT_TRUE(player->IsPlaying()) << "the clip's time runs from the new start";

  player->SetClip(Silence(2.0), "Audio/Longer");
  EXPECT_FALSE(player->IsPlaying()) << "a new clip stops the old one";
  EXPECT_EQ(player->ClipPath(), "Audio/Longer");
  // An empty clip also clears the path, and Play then does nothing.
  player->SetClip(std::shared_ptr<const SoundClip>());
  player->Play();
  EXPECT_FALSE(player->IsPlaying()) << "nothing to play";
  EXPECT_EQ(player->ClipPath(), "");
}

TEST_F(SoundPlayerTest, OnlyAnEnabledPlayerOnAShownObjectPlays) {
  player->Play();
  player->SetEnabled(false);
  EXPECT_FALSE(player->IsPlaying()) << "switching it off stops it";
  player->Play();
  EXPECT_FALSE(player->IsPlaying());

  // Set while the player is off, so nothing starts yet; enabling it on the next line is what
  // starts the sound.
  player->SetPlayOnWake(true);
  player->SetEnabled(true);
  EXPECT_TRUE(player->IsPlaying()) << "scene music starts again when switched back on";
  player->GetGameObject().SetActive(false);
  EXPECT_FALSE(player->IsPlaying());
}

TEST_F(SoundPlayerTest, SettersClampAndMarkTheWorldOnlyOnChange) {
  player->SetVolume(1.5f);
  EXPECT_EQ(player->Volume(), 1);
  player->SetVolume(-1);
  EXPECT_EQ(player->Volume(), 0);
  // Taken when the volume is 0, the loop is off and nothing plays, so the next three calls ask for
  // what already holds and must not count as changes.
  unsigned changes = ui.world.ChangeCount();
  player->SetVolume(0);
  player->SetLoop(false);
  player->Stop();
  EXPECT_EQ(ui.world.ChangeCount(), changes);
  player->SetLoop(true);
  // A real change is counted exactly once.
  EXPECT_EQ(ui.world.ChangeCount(), changes + 1);
}

}  // namespace
}  // namespace engine
