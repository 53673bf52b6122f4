// The cooked sounds: a clip for every child of the sound manager, and the music the story's
// music actions and the menus load, each a real sound file of a sensible length.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/media/FontData.h"
#include "engine/media/SoundClip.h"
#include "engine/storage/Resources.h"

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
  for (const char* name : {"Clock",
                           "Phone",
                           "Bell",
                           "Money",
                           "Calling",
                           "DoorNock",
                           "DoorBell",
                           "DoorOpen",
                           "ThrowPaper",
                           "WriteOnPaper",
                           "PhoneSMS",
                           "Pistaljka",
                           "KosNavijaci",
                           "Kiss",
                           "Samar",
                           "PhotoCamera",
                           "StoneWindow",
                           "AutoKocenje",
                           "PhoneEndCall",
                           "DoorBoom",
                           "GlassBroken",
                           "ThunderLight",
                           "Wind",
                           "CarStart",
                           "PuckanjeGrancica",
                           "TableGlass",
                           "BookOnFloor",
                           "Explosion",
                           "PoliceSiren",
                           "WeddingBells",
                           "BoxOpen",
                           "Click_Interface",
                           "Click_Choiceser",
                           "Click_Next"}) {
    std::shared_ptr<const engine::SoundClip> clip =
        resources.LoadSound(std::string("Audio/Effects/") + name);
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
  // The three the music actions load, then the menus' and the story scenes' own.
  for (const char* path : {"Audio/UcionicaTisina", "Audio/ZurkaMusic", "Audio/Skolsko dvoriste",
                           "Audio/MenuMusic", "Audio/StoryMusic"}) {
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
