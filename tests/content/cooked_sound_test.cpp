// The cooked sounds: a clip for every effect of the sound manager's one list, and the music the
// story's music actions and the menus load, each a real sound file of a sensible length.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/media/FontData.h"
#include "engine/media/SoundClip.h"
#include "engine/storage/Resources.h"
#include "game/sound/SoundTables.h"

namespace {

const std::filesystem::path kResources = AMOURETTE_RESOURCES_DIR;

class Cooked {
 public:
  Cooked() { resources.AddFolder(kResources); }
  const engine::Resources& operator*() const { return resources; }

 private:
  engine::Resources resources;
};

TEST(CookedSound, EverySoundManagerChildHasAShortClip) {
  Cooked cooked;
  const engine::Resources& resources = *cooked;
  for (const game::sound::SoundEffect& effect : game::sound::Effects()) {
    const std::string name(effect.child);
    std::shared_ptr<const engine::SoundClip> clip = resources.LoadSound("Audio/Effects/" + name);
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_EQ(clip->Format(), engine::SoundFormat::Wav) << name;
    EXPECT_EQ(clip->Frequency(), 44100) << name;
    EXPECT_GT(clip->Length(), 0.02) << name;
    EXPECT_LT(clip->Length(), 8.0) << name;
  }
}

TEST(CookedSound, MusicLoopsAreLongEnoughNotToNag) {
  Cooked cooked;
  const engine::Resources& resources = *cooked;
  // The menus' and the story scenes' own music, then the tracks the music actions load.
  std::vector<std::string> paths = {"Audio/MenuMusic", "Audio/StoryMusic"};
  for (const game::sound::MusicTrack& track : game::sound::MusicTracks())
    paths.emplace_back(track.resource);
  for (const std::string& path : paths) {
    std::shared_ptr<const engine::SoundClip> clip = resources.LoadSound(path);
    ASSERT_NE(clip, nullptr) << path;
    EXPECT_EQ(clip->Format(), engine::SoundFormat::Ogg) << path;
    EXPECT_GT(clip->Length(), 8.0) << path;
    EXPECT_LT(clip->Length(), 60.0) << path;
  }
}

TEST(CookedFonts, TheInterfaceFontsAreThere) {
  Cooked cooked;
  const engine::Resources& resources = *cooked;
  for (const char* path : {"Fonts/DejaVuSans", "Fonts/DejaVuSans-Bold", "Fonts/NanumGothic"}) {
    EXPECT_NE(resources.LoadFont(path), nullptr) << path;
  }
}

}  // namespace
