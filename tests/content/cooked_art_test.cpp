// The cooked pictures hold everything the game looks up by name for the bundled story: the
// emotion pictures of every pictured actor, a picture for every chapter entry, every answer
// thumbnail, a language picture for every language, and the player's rig meshes, each the
// size of its box in the figure's layout so that the parts line up.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <pugixml.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/media/Picture.h"
#include "engine/media/PictureSheet.h"
#include "engine/storage/Resources.h"
#include "game/state/GlobalVariables.h"
#include "game/story/Parser.h"
#include "game/story/StoryBook.h"
#include "tests/support/GameStateBinding.h"

namespace {

namespace fs = std::filesystem;
using game::GlobalVariables;

const fs::path kResources = AMOURETTE_RESOURCES_DIR;
const std::vector<std::string> kEmotions = {"Neutral",  "Joy",     "Surprise",
                                            "Contempt", "Sadness", "Anger"};
const std::vector<std::string> kOutfits = {"Default", "Romantic", "Emo",    "Casual", "Summer",
                                           "Goth",    "Vintage",  "Sporty", "Hipsta", "Wedding"};

class CookedArtTest : public ::testing::Test {
 protected:
  CookedArtTest() : binding({kResources}) {
    std::optional<std::string> text = binding.Resources().ReadText("XML/StoryBook");
    EXPECT_TRUE(text.has_value()) << "the story book is not cooked";
    if (text) game::Parser::ReadBookText(book, *text, "XML/StoryBook", [](int) { return -1; });
  }

  testing_support::GameStateBinding binding;
  engine::LogCapture log;
  game::StoryBook book;
};

TEST_F(CookedArtTest, EveryPicturedActorHasAllSixEmotions) {
  int pictured = 0;
  for (const auto& [name, actor] : book.dicActorsData) {
    if (actor.isRigged || name.find("Narator") != std::string::npos) continue;
    ++pictured;
    for (const std::string& emotion : kEmotions) {
      EXPECT_NE(GlobalVariables::GetSpriteEmotion(emotion, actor), nullptr)
          << name << " " << emotion;
    }
  }
  EXPECT_GE(pictured, 6);
  EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

TEST_F(CookedArtTest, EveryChapterEntryHasItsPicture) {
  ASSERT_FALSE(book.listChapter.empty());
  for (const game::StoryChapter& chapter : book.listChapter) {
    const std::string name = "chapter_" + chapter.name;
    // The entry looks in the first sheet, then in the second.
    std::shared_ptr<const engine::Picture> picture =
        binding.Resources().LoadSheet("Texture/Ui_languages")->Find(name);
    if (!picture) picture = binding.Resources().LoadSheet("Texture/Ui_languages2")->Find(name);
    EXPECT_NE(picture, nullptr) << name;
  }
}

// The thumbnail a question panel shows for an answer's picture name: a colour word after
// "Color_" is cut off first.
std::string ThumbnailOf(std::string tex) {
  if (tex.find("Color_") != std::string::npos) tex = tex.substr(0, tex.find('_'));
  return "Thumb_" + tex;
}

TEST_F(CookedArtTest, EveryAnswerOfTheStoryHasItsThumbnail) {
  std::shared_ptr<const engine::PictureSheet> thumbs =
      binding.Resources().LoadSheet("Texture/AnswerThumbs");
  ASSERT_NE(thumbs, nullptr);
  std::set<std::string> missing;
  int answers = 0;
  for (const game::StoryChapter& chapter : book.listChapter) {
    for (const game::StoryScene& scene : chapter.listStoryScene) {
      std::optional<std::string> text =
          binding.Resources().ReadText(game::Parser::ScenePath(scene, "_usa"));
      ASSERT_TRUE(text.has_value()) << scene.nameScene;
      pugi::xml_document document;
      ASSERT_TRUE(document.load_string(text->c_str()));
      for (pugi::xpath_node answer : document.select_nodes("//answer[@tex]")) {
        std::string tex = answer.node().attribute("tex").value();
        if (tex == "null") continue;
        ++answers;
        if (!thumbs->Find(ThumbnailOf(tex))) missing.insert(ThumbnailOf(tex));
      }
    }
  }
  EXPECT_GT(answers, 0);
  std::ostringstream list;
  for (const std::string& name : missing) list << name << " ";
  EXPECT_TRUE(missing.empty()) << list.str();
}

TEST_F(CookedArtTest, EveryLanguageHasItsPicture) {
  std::shared_ptr<const engine::PictureSheet> sheet =
      binding.Resources().LoadSheet("Texture/Ui_languages");
  for (const char* code : {"_usa", "_eng", "_srb", "_ru", "_fr", "_de", "_es", "_pt", "_ita", "_tr",
                           "_pl", "_el", "_hols", "_br", "_ar", "_ir", "_id", "_ko"}) {
    EXPECT_NE(sheet->Find(std::string("Lang") + code), nullptr) << code;
  }
}

// The figure's layout: part name to its box.
std::map<std::string, engine::PixelRect> ReadLayout(const engine::Resources& resources,
                                                    const std::string& path) {
  std::map<std::string, engine::PixelRect> layout;
  std::optional<std::string> text = resources.ReadText(path);
  EXPECT_TRUE(text.has_value()) << path;
  if (!text) return layout;
  for (const engine::SheetEntry& entry : engine::ParseSheetIndex(*text).entries) {
    layout[entry.name] = entry.rect;
  }
  return layout;
}

TEST_F(CookedArtTest, ThePlayersRigHasEveryMeshInTheSizeOfItsBox) {
  const std::string folder = AMOURETTE_RIG_MESH_FOLDER;
  ASSERT_TRUE(folder.ends_with("/Me/Meshes/"));
  std::map<std::string, engine::PixelRect> layout =
      ReadLayout(binding.Resources(), "Art/Characters/Me/Layout");
  auto expect = [&](const std::string& part, const std::string& variant, const std::string& box) {
    std::shared_ptr<const engine::Picture> mesh =
        binding.Resources().LoadPicture(folder + part + variant);
    ASSERT_NE(mesh, nullptr) << part << variant;
    ASSERT_TRUE(layout.contains(box)) << box;
    EXPECT_EQ(mesh->Width(), layout[box].width) << part << variant;
    EXPECT_EQ(mesh->Height(), layout[box].height) << part << variant;
  };
  for (const std::string& outfit : kOutfits) {
    for (const char* part :
         {"JacketBack", "Jacket", "Body", "ArmR", "ArmL", "Belt", "Bottom", "Necklace", "Bow"}) {
      expect(part, outfit, part);
    }
  }
  // The parts only some outfits show.
  for (const char* outfit : {"Hipsta", "Goth"}) expect("Collar", outfit, "Collar");
  for (const char* outfit : {"Summer", "Goth"}) {
    expect("SleeveRFront", outfit, "SleeveRFront");
    expect("SleeveLFront", outfit, "SleeveLFront");
  }
  expect("SleeveRBack", "Goth", "SleeveRBack");
  expect("SleeveLBack", "Goth", "SleeveLBack");
  expect("UnderTop", "Summer", "UnderTop");
  expect("Top", "Summer", "Top");
  expect("GlassesHipsta", "", "Glasses");
  expect("GlassesVintage", "", "Glasses");
  // Hair "01" to "08", and "09", which the stage asks for when a story names an unknown style.
  for (int index = 1; index <= 9; ++index) {
    for (const char* part : {"HairBack", "HairLocks", "HairBangs", "HairFixed"}) {
      expect(part, "0" + std::to_string(index), part);
    }
  }
  for (const std::string& emotion : kEmotions) {
    expect("Eyes", emotion, "Eyes");
    expect("Mouth", emotion, "Mouth");
  }
  expect("Mouth", "Talk", "Mouth");
  expect("Head", "", "Head");
}

TEST_F(CookedArtTest, JasonsRigHasItsFaceForEveryEmotion) {
  std::map<std::string, engine::PixelRect> layout =
      ReadLayout(binding.Resources(), "Art/Characters/Jason/Layout");
  for (const auto& [part, box] : layout) {
    if (part == "Eyes" || part == "Mouth") continue;
    std::shared_ptr<const engine::Picture> mesh =
        binding.Resources().LoadPicture("Art/Characters/Jason/Meshes/" + part);
    ASSERT_NE(mesh, nullptr) << part;
    EXPECT_EQ(mesh->Width(), box.width) << part;
  }
  for (const std::string& emotion : kEmotions) {
    for (const char* part : {"Eyes", "Mouth"}) {
      std::shared_ptr<const engine::Picture> mesh = binding.Resources().LoadPicture(
          std::string("Art/Characters/Jason/Meshes/") + part + emotion);
      ASSERT_NE(mesh, nullptr) << part << emotion;
      EXPECT_EQ(mesh->Height(), layout[part].height) << part << emotion;
    }
  }
}

}  // namespace
