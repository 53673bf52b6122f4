// The cooked pictures hold what the game looks up by name beyond what the story checker asks
// for (chapter pictures, answer thumbnails and the emotions the story shows): all six emotion
// pictures of every pictured actor, a language picture for every language, and the rigs'
// meshes, each the size of its box in the figure's layout so that the parts line up.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/media/Picture.h"
#include "engine/media/PictureSheet.h"
#include "engine/storage/Resources.h"
#include "game/playback/AnswerLook.h"
#include "game/state/GlobalVariables.h"
#include "game/story/Choices.h"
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

// How far apart two outfit thumbnails look on the hair and clothes panel: both tinted as the
// panel tints them and laid on white, the mean difference of their lightness (0 to 1).
double TintedDifference(const engine::Picture& a, const engine::Picture& b) {
  const engine::Color tint = game::answer_look::HairClothesTint(a.Name());
  auto lightness = [&](const std::vector<std::uint8_t>& rgba, std::size_t i) {
    const double alpha = rgba[i + 3] / 255.0;
    const double r = rgba[i] / 255.0 * tint.r, g = rgba[i + 1] / 255.0 * tint.g,
                 b = rgba[i + 2] / 255.0 * tint.b;
    return alpha * (0.2126 * r + 0.7152 * g + 0.0722 * b) + (1 - alpha);
  };
  const std::vector<std::uint8_t> pa = a.ReadPixels(engine::TextureFormat::RGBA);
  const std::vector<std::uint8_t> pb = b.ReadPixels(engine::TextureFormat::RGBA);
  if (pa.size() != pb.size() || pa.empty()) return 0;
  double sum = 0;
  for (std::size_t i = 0; i < pa.size(); i += 4)
    sum += std::abs(lightness(pa, i) - lightness(pb, i));
  return sum / static_cast<double>(pa.size() / 4);
}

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

// A player must tell the outfits of one choice apart, though the panel tints them all blue:
// tone, pattern and shape have to carry the difference. (Before they were drawn for it, the
// casual and hipster outfits differed by about 0.01.)
TEST_F(CookedArtTest, OutfitsOfEveryChoiceLookApartUnderThePanelsTint) {
  std::shared_ptr<const engine::PictureSheet> sheet =
      binding.Resources().LoadSheet("Texture/AnswerThumbs");
  ASSERT_NE(sheet, nullptr);
  int pairs = 0;
  for (game::StoryChapter& chapter : book.listChapter) {
    for (game::StoryScene& scene : chapter.listStoryScene) {
      game::Parser::ReadScene(scene, binding.Resources(), "_usa");
      for (const auto& item : scene.listStoryItems) {
        if (item->type != game::StoryItemType::ChoicesHairClothes) continue;
        const auto& answers = dynamic_cast<const game::Choices&>(*item).listAnswers;
        for (std::size_t i = 0; i < answers.size(); ++i) {
          for (std::size_t k = i + 1; k < answers.size(); ++k) {
            if (!answers[i].tex.starts_with("Outfit") || !answers[k].tex.starts_with("Outfit"))
              continue;
            auto a = sheet->Find("Thumb_" + answers[i].tex);
            auto b = sheet->Find("Thumb_" + answers[k].tex);
            ASSERT_TRUE(a && b) << answers[i].tex << " " << answers[k].tex;
            ++pairs;
            EXPECT_GE(TintedDifference(*a, *b), 0.025)
                << scene.nameScene << ": " << answers[i].tex << " and " << answers[k].tex;
          }
        }
      }
    }
  }
  EXPECT_GT(pairs, 0) << "the story offers no outfits to choose from";
}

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
