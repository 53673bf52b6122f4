/*
 * Checks how GlobalVariables finds pictures and textures by name, both when the name exists and
 * when it does not. The fixture writes a small sheet and two images to a temporary folder and
 * binds a game state to that folder, so the static lookups read from it. A found picture is
 * recognised by its x in the sheet, and a miss by a null result together with the exact errors
 * captured in the log. The last test needs no pictures and compares the data path with the folder
 * of an opened settings store.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/media/PictureSheet.h"
#include "engine/media/Texture.h"
#include "game/state/GlobalVariables.h"
#include "game/story/ActorData.h"
#include "tests/support/GameStateBinding.h"
#include "tests/support/TempFolder.h"

namespace game {
namespace {

using engine::LogLevel;
using testing_support::GameStateBinding;
using testing_support::TempFolder;

// A sheet of four one-pixel pictures; the fourth repeats the first one's name.
class PictureLookup : public ::testing::Test {
 protected:
  PictureLookup() {
    const engine::Texture texture(4, 1, engine::TextureFormat::RGBA);
    std::filesystem::create_directories(folder / "Texture");
    std::filesystem::create_directories(folder / "Textures");
    EXPECT_TRUE(texture.SavePng(folder / "Texture/cast.png"));
    EXPECT_TRUE(texture.SavePng(folder / "Textures/cover.png"));
    folder.Write("Texture/cast.sheet",
                 "Anna_Joy 0 0 1 1\nAnna_Sadness 1 0 1 1\nMila_Joy 2 0 1 1\nAnna_Joy 3 0 1 1\n");
    binding = std::make_unique<GameStateBinding>(std::vector{folder.Path()});
  }

  // The pictures lie side by side at x 0 to 3, so x alone tells them apart, even the two named
  // Anna_Joy (0 and 3).
  static int X(const std::shared_ptr<const engine::Picture>& picture) {
    return picture != nullptr ? picture->Rect().x : -1;
  }

  // Declared first, so it captures from before the binding is made until after it is destroyed;
  // the binding, declared last, goes before the folder it reads.
  engine::LogCapture log;
  TempFolder folder;
  std::unique_ptr<GameStateBinding> binding;
};

struct EmotionCase {
  std::string actor;
  std::string texture;
  std::string emotion;
  int x;  // of the picture found, -1 for none
  // Compared as a whole list, so an empty one demands that the lookup stays silent.
  std::vector<std::string> errors;
};

TEST_F(PictureLookup, FindsEmotionPicturesOfAnActor) {
  // Anna_Phone finds Anna_Sadness, so the actor's name counts only up to its underscore. Narator,
  // with or without a suffix, has no picture and logs nothing, while another actor's miss is an
  // error.
  const std::vector<EmotionCase> cases = {
      {"Anna", "cast", "Joy", 0, {}},
      {"Anna", "cast", "Sadness", 1, {}},
      {"Anna_Phone", "cast", "Sadness", 1, {}},
      {"Anna", "cast", "Anger", -1, {"Ne postoji Emo sa imenom: Anna_Anger u tex cast"}},
      {"Anna", "cast", "null", -1, {"Ne postoji Emo sa imenom: Anna_null u tex cast"}},
      {"Anna", "nobody", "Joy", -1, {"Ne postoji Emo sa imenom: Anna_Joy u tex nobody"}},
      {"Narator", "cast", "Joy", -1, {}},
      {"Narator_Clock", "cast", "null", -1, {}},
  };
  for (const EmotionCase& c : cases) {
    log.Clear();
    const ActorData actor(c.actor, c.texture, 0);
    EXPECT_EQ(X(GlobalVariables::GetSpriteEmotion(c.emotion, actor)), c.x) << c.actor << c.emotion;
    EXPECT_EQ(log.Errors(), c.errors) << c.actor << c.emotion;
  }
}

TEST_F(PictureLookup, FindsPicturesByNameInASheetOrAList) {
  EXPECT_EQ(X(GlobalVariables::GetSpriteByName("Mila_Joy", "Texture/cast")), 2);
  EXPECT_TRUE(log.Errors().empty());
  EXPECT_EQ(GlobalVariables::GetSpriteByName("Mila_Anger", "Texture/cast"), nullptr);
  // The text "null" gets no special treatment here: it is looked up and reported like another
  // missing name.
  EXPECT_EQ(GlobalVariables::GetSpriteByName("null", "Texture/cast"), nullptr);
  EXPECT_EQ(log.Errors(), (std::vector<std::string>{
                              "Ne postoji Sprite sa imenom: Mila_Anger , u tex : Texture/cast",
                              "Ne postoji Sprite sa imenom: null , u tex : Texture/cast"}));

  log.Clear();
  const auto sheet = binding->Resources().LoadSheet("Texture/cast");
  ASSERT_NE(sheet, nullptr);
  // Anna_Joy occurs at x 0 and x 3; the first match in sheet order must win.
  EXPECT_EQ(X(GlobalVariables::GetSpriteFromSpriteArray(sheet->All(), "Anna_Joy")), 0);
  EXPECT_EQ(GlobalVariables::GetSpriteFromSpriteArray(sheet->All(), "Nobody"), nullptr);
  EXPECT_EQ(GlobalVariables::GetSpriteFromSpriteArray({}, "null"), nullptr);
  EXPECT_EQ(log.Errors(),
            (std::vector<std::string>{"Ne postoji Sprite sa imenom: Nobody , u zadatoj sliti",
                                      "Ne postoji Sprite sa imenom: null , u zadatoj sliti"}));
}

TEST_F(PictureLookup, FindsTexturesInTheirOwnFolder) {
  const auto cover = GlobalVariables::GetTexture2D("cover");
  ASSERT_NE(cover, nullptr);
  EXPECT_EQ(cover->Width(), 4);
  // An image of that name exists, but in the other folder, so a null result shows that the two
  // folders are not mixed.
  EXPECT_EQ(GlobalVariables::GetTexture2D("cast"), nullptr) << "not under Texture/";
}

TEST(DataPath, IsTheFolderOfTheSettingsStore) {
  engine::LogCapture log;
  TempFolder folder;
  GameStateBinding binding;
  binding.World().SetSettings(engine::SettingsStore::Open(folder / "settings.db"));
  EXPECT_EQ(std::filesystem::path(GlobalVariables::GetDataPath()), folder.Path());
}

}  // namespace
}  // namespace game
