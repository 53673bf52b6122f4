#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/EngineComponents.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/sdl/DesktopApp.h"
#include "engine/sdl/SdlSession.h"
#include "engine/sdl/SoundOutput.h"
#include "engine/ui/SoundPlayer.h"
#include "tests/sdl/SdlTestWorld.h"
#include "tests/sdl/SoundFixtures.h"

namespace engine::sdl {
namespace {

// The tests run with SDL's dummy audio driver, which plays in real time without a device.
struct SdlSound : ::testing::Test {
  LogCapture log;
  SdlSession session;
  std::unique_ptr<SoundOutput> out;
  int music = 0, click = 0;  // the two players' identities

  void SetUp() override {
    ASSERT_TRUE(session.HasAudio()) << "set SDL_AUDIODRIVER=dummy";
    out = std::make_unique<SoundOutput>(true);
  }
  static void Wait(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  }
  // Frames of the voices until no clip is being decoded any more (at most a few seconds).
  void SyncWhileDecoding(const std::vector<Voice>& voices) {
    out->Sync(voices);
    for (int i = 0; i < 500 && out->Decoding(); ++i) {
      Wait(0.01);
      out->Sync(voices);
    }
  }
};

TEST_F(SdlSound, PlayersAreHeardUntilStoppedLoopsGoOnAndOneShotsEndByThemselves) {
  auto tone = sdl_testing::ToneClip("Audio/Tone", 0.15);
  ASSERT_TRUE(tone);
  Voice loop{&music, tone, true, true, 0.5f, 1};
  Voice once{&click, tone, true, false, 1.0f, 1};
  out->Sync({loop, once});
  EXPECT_TRUE(out->IsSounding(&music));
  EXPECT_TRUE(out->IsSounding(&click));

  Wait(0.5);  // more than three times the clip
  out->Sync({loop, once});
  EXPECT_TRUE(out->IsSounding(&music)) << "a looping player plays on";
  EXPECT_FALSE(out->IsSounding(&click)) << "a one-shot has ended";

  once.playCount = 2;  // Play again from the start
  out->Sync({loop, once});
  EXPECT_TRUE(out->IsSounding(&click));

  loop.playing = false;  // Stop, or the player was disabled
  out->Sync({loop, once});
  EXPECT_FALSE(out->IsSounding(&music));
  out->Sync({});  // the players are gone
  EXPECT_EQ(out->SoundingCount(), 0);
}

TEST_F(SdlSound, VolumeFollowsThePlayerAndPausingHoldsEveryChannel) {
  auto tone = sdl_testing::ToneClip("Audio/Tone", 1.0);
  Voice v{&music, tone, true, true, 0.25f, 1};
  out->Sync({v});
  int channel = out->ChannelOf(&music);
  ASSERT_GE(channel, 0);
  EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 4);
  v.volume = 1;
  out->Sync({v});
  EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME);
  EXPECT_EQ(out->ChannelOf(&music), channel) << "a volume change does not restart the sound";

  out->SetPaused(true);
  EXPECT_EQ(Mix_Paused(channel), 1);
  out->SetPaused(false);
  EXPECT_EQ(Mix_Paused(channel), 0);
}

TEST_F(SdlSound, AClipThatCannotBeDecodedIsOneErrorAndSilence) {
  auto broken = sdl_testing::BrokenOggClip("Audio/Broken");
  ASSERT_TRUE(broken) << "its header reads as a sound";
  Voice v{&click, broken, true, false, 1, 1};
  SyncWhileDecoding({v});
  ASSERT_FALSE(out->Decoding());
  v.playCount = 2;
  out->Sync({v});
  EXPECT_FALSE(out->IsSounding(&click));
  ASSERT_EQ(log.Errors().size(), 1u) << ::testing::PrintToString(log.Errors());
  EXPECT_EQ(log.Errors()[0].rfind("Cannot play sound Audio/Broken: ", 0), 0u) << log.Errors()[0];
}

// Music is decoded away from the frame: its player is heard from a later frame, from its
// beginning, with what it asked for when it played; a player that stopped meanwhile is not.
TEST_F(SdlSound, MusicDecodedAwayFromTheFrameIsHeardOnceReadyAsItsPlayerAsked) {
  auto tone = sdl_testing::OggToneClip("Audio/Music");
  ASSERT_TRUE(tone);
  Voice loop{&music, tone, true, true, 0.5f, 1};
  SyncWhileDecoding({loop});
  ASSERT_FALSE(out->Decoding());
  ASSERT_TRUE(out->IsSounding(&music));
  EXPECT_EQ(Mix_Volume(out->ChannelOf(&music), -1), MIX_MAX_VOLUME / 2);
  Wait(1.3);  // longer than the clip
  out->Sync({loop});
  EXPECT_TRUE(out->IsSounding(&music)) << "it loops, as asked";

  Voice again{&click, tone, true, false, 1, 1};
  out->Sync({loop, again});
  EXPECT_TRUE(out->IsSounding(&click)) << "a clip decoded once plays at once";
  EXPECT_EQ(log.Errors().size(), 0u);

  // Another copy of the music, played and stopped before its decoding ends.
  auto other = sdl_testing::OggToneClip("Audio/Other");
  Voice stopped{&click, other, true, false, 1, 2};
  out->Sync({loop, stopped});
  stopped.playing = false;
  SyncWhileDecoding({loop, stopped});
  EXPECT_FALSE(out->IsSounding(&click));
  EXPECT_TRUE(out->IsSounding(&music));
}

// The same through the game's sound players, as the desktop loop runs them.
TEST(SdlSoundPlayers, AScenesSoundPlayersAreHeardWhilePlayingAndEnabled) {
  LogCapture log;
  World world;
  RegisterEngineComponents(world.Registry());
  SoundPlayer* music = world.CreateObject("Music")->AddComponent<SoundPlayer>();
  music->SetClip(sdl_testing::ToneClip("Audio/Music", 1.0), "Audio/Music");
  music->SetLoop(true);
  DesktopApp app(world, {});
  ASSERT_TRUE(app.Open());
  ASSERT_TRUE(sdl_testing::TickUntil(app, [&] { return app.Steps() > 0; }));
  EXPECT_FALSE(app.Sound().IsSounding(music));

  // Played from a delayed call, as game code plays sounds: inside a frame.
  music->InvokeAfter("Play", 0.05f, [&] { music->Play(); });
  EXPECT_TRUE(sdl_testing::TickUntil(app, [&] { return app.Sound().IsSounding(music); }));
  music->InvokeAfter("Off", 0.05f, [&] { music->SetEnabled(false); });
  EXPECT_TRUE(sdl_testing::TickUntil(app, [&] { return !app.Sound().IsSounding(music); }));
}

}  // namespace
}  // namespace engine::sdl
