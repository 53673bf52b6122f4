/*
 * Shares pictures through the share manager and examines both results: the PNG file written to the
 * data folder and the native call that carries its path and the store link. Most tests use a
 * made-up picture with marked corners, so a turn, a flip or a wrong crop shows up as a colour in
 * the wrong place. Sharing is spread over frames, so each test starts it, runs six frames and only
 * then looks at the file and the calls. The last test goes through the real story scene and its
 * button.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/host/RecordingNativeSide.h"
#include "engine/media/Picture.h"
#include "engine/media/Texture.h"
#include "engine/storage/Resources.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Image.h"
#include "game/playback/DevelopmentStart.h"
#include "game/playback/StoryManager.h"
#include "game/sharing/ShareManager.h"
#include "game/shell/Aplikacija.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/GameStateBinding.h"
#include "tests/support/GameWorld.h"
#include "tests/support/NativeCalls.h"
#include "tests/support/TempFolder.h"

namespace game {
namespace {

using engine::PixelRect;
using engine::Texture;
using engine::TextureFormat;
using testing_support::TempFolder;

constexpr const char* kStoreLink = "https://example.com/store/amourette";

// Each corner of the picture has a colour of its own, the rest a gradient.
struct Corners {
  // The gradient always has 100 in blue, and these colours have 0 or 250 there, so no gradient
  // pixel can be mistaken for a corner.
  static constexpr std::uint8_t topLeft[3] = {250, 0, 0};
  static constexpr std::uint8_t topRight[3] = {0, 250, 0};
  static constexpr std::uint8_t bottomLeft[3] = {0, 0, 250};
  static constexpr std::uint8_t bottomRight[3] = {250, 250, 0};
};

// Reads a rectangle of one pixel, which gives three bytes to compare with Rgb.
std::vector<std::uint8_t> Pixel(const Texture& t, int x, int y) {
  return t.ReadPixels(PixelRect{x, y, 1, 1}, TextureFormat::RGB);
}
// Taking the array by reference keeps its length in the type, so only a three-byte colour
// compiles.
std::vector<std::uint8_t> Rgb(const std::uint8_t (&c)[3]) { return {c[0], c[1], c[2]}; }

// A missing file yields no bytes and therefore null, so callers assert the result before they use
// it.
std::shared_ptr<Texture> ReadPng(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
  return bytes.empty() ? nullptr : Texture::FromPng(std::move(bytes), file.string());
}

// A story scene's share manager and hub with a picture widget, the store's file in a data
// folder of its own.
struct Sharing : ::testing::Test {
  // Members are initialised in the order they are declared: dataFolder needs temp, and world and
  // driver need binding.
  engine::LogCapture log;
  TempFolder temp;
  std::filesystem::path dataFolder = temp / "data";
  testing_support::GameStateBinding binding;
  engine::World& world = binding.World();
  testing_support::FrameDriver driver{world};
  std::shared_ptr<engine::RecordingNativeSide> native =
      std::make_shared<engine::RecordingNativeSide>();
  ShareManager* share = nullptr;

  Sharing() {
    // The folder must exist before the store opens its file in it. The shared picture is written
    // to the same folder, because the share manager takes its location from the store.
    std::filesystem::create_directories(dataFolder);
    world.SetSettings(engine::SettingsStore::Open(dataFolder / "settings.db"));
    world.GetPlatform().SetNativeSide(native);
    engine::GameObject* hub = world.CreateObject("Aplikacija");
    // This link comes back as the second argument of the native share call.
    static_cast<Aplikacija*>(hub->AddComponent("Aplikacija"))->rateUrlGooglePlay = kStoreLink;
    share = static_cast<ShareManager*>(hub->AddComponent("ShareManager"));
    driver.Frames(1);
  }

  // A sheet of 320 x 210 pixels whose sub-picture of 300 x 200 at (10, 5) is the one shown.
  static std::shared_ptr<engine::Picture> Picture300x200() {
    auto sheet = std::make_shared<Texture>(320, 210, TextureFormat::RGBA, "Texture/Sheet");
    std::vector<std::uint8_t> pixels(320 * 210 * 4);
    for (int y = 0; y < 210; ++y) {
      for (int x = 0; x < 320; ++x) {
        // Rows follow one another without padding, four bytes to a pixel, so pixel (10, 5) starts
        // at (5 * 320 + 10) * 4 = 6440.
        std::uint8_t* p = &pixels[(y * 320 + x) * 4];
        // Red follows x and green follows y, so neighbouring areas differ. Halving x keeps it
        // within a byte: the largest value is 319 / 2 = 159.
        p[0] = std::uint8_t(x / 2), p[1] = std::uint8_t(y), p[2] = 100, p[3] = 255;
      }
    }
    sheet->SetPixels(pixels);
    // Writes a single opaque pixel over the gradient.
    auto paint = [&](int x, int y, const std::uint8_t(&c)[3]) {
      const std::uint8_t rgba[4] = {c[0], c[1], c[2], 255};
      sheet->WritePixels(PixelRect{x, y, 1, 1}, rgba);
    };
    // The corners are those of the sub-picture, not of the sheet. The last column is 10 + 300 - 1
    // = 309 and the last row 5 + 200 - 1 = 204. Sharing the whole sheet by mistake would therefore
    // miss them.
    paint(10, 5, Corners::topLeft);
    paint(309, 5, Corners::topRight);
    paint(10, 204, Corners::bottomLeft);
    paint(309, 204, Corners::bottomRight);
    return std::make_shared<engine::Picture>("Sheet/Photo", sheet, PixelRect{10, 5, 300, 200});
  }

  // The object's name is part of the test, since a widget called "Pic" is shared unturned. The
  // picture may be null, which gives a widget with nothing to share.
  engine::Image* Widget(const std::string& name, std::shared_ptr<const engine::Picture> picture) {
    auto* image = static_cast<engine::Image*>(world.CreateObject(name)->AddComponent("Image"));
    image->SetSprite(std::move(picture));
    return image;
  }
  std::filesystem::path SharedFile() const { return dataFolder / "ShareScreenShoot.png"; }
  std::vector<std::string> Calls() const { return testing_support::DescribeCalls(*native); }
  std::string ShareCall() const {
    return "ShareToAll(\"" + SharedFile().string() + "\", \"" + kStoreLink + "\")";
  }
};

TEST_F(Sharing, APictureIsTurnedAQuarterTurnUnlessItIsTheUprightPic) {
  struct Case {
    const char* widget;
    int width, height;
    // Where each source corner lands, as (x, y) in the shared picture.
    PixelRect topLeft, topRight, bottomLeft, bottomRight;
  };
  // A source pixel (x, y) of the 300 x 200 picture lands at (y, 299 - x) when turned, so the top
  // right corner (299, 0) goes to (0, 0) and the bottom left (0, 199) to (199, 299). Width and
  // height change places. The second row keeps both size and positions.
  const Case cases[] = {
      // Anticlockwise: the left edge goes to the bottom, the bottom edge to the right.
      {"Photo", 200, 300, {0, 299}, {0, 0}, {199, 299}, {199, 0}},
      {"Pic", 300, 200, {0, 0}, {299, 0}, {0, 199}, {299, 199}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.widget);
    std::shared_ptr<engine::Picture> picture = Picture300x200();
    // The recorder keeps the calls of earlier rows, so only those after this mark are compared.
    const std::size_t before = native->Calls().size();
    share->SetShareDesign(Widget(c.widget, picture));
    driver.Frames(6);
    EXPECT_EQ(testing_support::DescribeCalls(*native, before),
              std::vector<std::string>{ShareCall()});

    std::shared_ptr<Texture> shared = ReadPng(SharedFile());
    ASSERT_TRUE(shared);
    EXPECT_EQ(shared->Width(), c.width);
    EXPECT_EQ(shared->Height(), c.height);
    // The sheet has an alpha channel, but the shared file does not.
    EXPECT_EQ(shared->Format(), TextureFormat::RGB);
    EXPECT_EQ(Pixel(*shared, c.topLeft.x, c.topLeft.y), Rgb(Corners::topLeft));
    EXPECT_EQ(Pixel(*shared, c.topRight.x, c.topRight.y), Rgb(Corners::topRight));
    EXPECT_EQ(Pixel(*shared, c.bottomLeft.x, c.bottomLeft.y), Rgb(Corners::bottomLeft));
    EXPECT_EQ(Pixel(*shared, c.bottomRight.x, c.bottomRight.y), Rgb(Corners::bottomRight));
    if (std::string(c.widget) == "Pic") {
      // The corners alone would not reveal a change inside the picture, so the unturned case
      // compares all of it.
      EXPECT_EQ(shared->Pixels(), picture->ReadPixels(TextureFormat::RGB)) << "pixel for pixel";
    }
    EXPECT_EQ(log.Errors(), std::vector<std::string>{});
  }
}

TEST_F(Sharing, SharingTwiceWritesTheFileTwice) {
  engine::Image* photo = Widget("Pic", Picture300x200());
  share->SetShareDesign(photo);
  driver.Frames(6);
  ASSERT_TRUE(std::filesystem::exists(SharedFile()));
  // With the first file gone, finding one again proves that the second share wrote it.
  std::filesystem::remove(SharedFile());

  share->SetShareDesign(photo);
  driver.Frames(6);
  std::shared_ptr<Texture> shared = ReadPng(SharedFile());
  ASSERT_TRUE(shared) << "written again at the same path";
  EXPECT_EQ(shared->Width(), 300);
  EXPECT_EQ(Calls(), (std::vector<std::string>{ShareCall(), ShareCall()}));
  // No partial file may remain beside the finished one.
  EXPECT_FALSE(std::filesystem::exists(SharedFile().string() + ".part"));
}

TEST_F(Sharing, WhatCannotBeSharedIsOneErrorLineAndNoShare) {
  // A PNG whose compressed data is overwritten: its header reads, its pixels do not.
  Texture made(8, 8, TextureFormat::RGB);
  std::vector<std::uint8_t> png = made.EncodePng();
  // A PNG is an eight-byte signature followed by chunks, each with a four-byte length, a four-byte
  // type, the data and a four-byte checksum. The walk starts after the signature and stops when
  // fewer than the twelve fixed bytes of a chunk are left.
  for (size_t at = 8; at + 12 <= png.size();) {
    // The length is stored with its highest byte first and counts the data alone.
    const std::uint32_t length =
        std::uint32_t(png[at]) << 24 | png[at + 1] << 16 | png[at + 2] << 8 | png[at + 3];
    if (std::string(png.begin() + at + 4, png.begin() + at + 8) == "IDAT")
      std::fill(png.begin() + at + 8, png.begin() + at + 8 + length, 0xFF);
    // The twelve bytes are length, type and checksum. The header chunk holds 13 bytes of data, so
    // the walk goes from 8 to 8 + 12 + 13 = 33.
    at += 12 + length;
  }
  auto damaged = std::make_shared<engine::Picture>(
      "Damaged", Texture::FromPng(png, "Texture/Damaged"), PixelRect{0, 0, 8, 8});

  struct Case {
    const char* name;
    std::function<void()> share;
    std::string error;  // the last error line
  };
  // The order matters, because the last two rows change the world for good: one deletes the data
  // folder, the next replaces the store with one that has no folder. Rows that need a working
  // folder have to come before them.
  const std::vector<Case> cases = {
      {"no widget", [&] { share->SetShareDesign(nullptr); },
       "SetShareDesign get null for Image UI"},
      {"a widget without a picture", [&] { share->SetShareDesign(Widget("Empty", nullptr)); },
       "ShareManager: the image to share has no picture; nothing is shared"},
      {"a texture that cannot be read", [&] { share->SetShareDesign(Widget("Pic", damaged)); },
       "ShareManager: the picture Damaged cannot be read; nothing is shared"},
      {"a data folder that cannot be written",
       [&] {
         std::filesystem::remove_all(dataFolder);
         share->SetShareDesign(Widget("Pic", Picture300x200()));
       },
       "ShareManager: the shared picture could not be written to " + SharedFile().string()},
      {"no data folder at all",
       [&] {
         world.SetSettings(engine::SettingsStore::InMemory());
         share->SetShareDesign(Widget("Pic", Picture300x200()));
       },
       "ShareManager: there is no data folder to write the shared picture to"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clearing here ensures that the error found below comes from this row.
    log.Clear();
    c.share();
    driver.Frames(6);
    ASSERT_FALSE(log.Errors().empty());
    // Only the last line is compared, so a row may log other errors before it.
    EXPECT_EQ(log.Errors().back(), c.error);
    // The recorder is never reset in this test, so this covers the rows before as well.
    EXPECT_TRUE(native->Calls().empty()) << "no share sheet";
    EXPECT_FALSE(std::filesystem::exists(SharedFile()));
    EXPECT_FALSE(std::filesystem::exists(SharedFile().string() + ".part"));
  }
}

// The graduation picture of the bundled story, shared from its moment's own button.
TEST(SharingInTheStory, TheMomentsShareButtonSharesItsUprightPicture) {
  TempFolder temp;
  testing_support::GameWorld game;
  // Here the temporary folder itself is the data folder, so the shared file appears directly in
  // it.
  game.world.SetSettings(engine::SettingsStore::Open(temp / "settings.db"));
  ASSERT_TRUE(StartInChapter(game.world, 1)) << game.ErrorsText();
  game.Seconds(0.5);
  // Brings up the moment whose share button is tapped below. The second that follows gives it time
  // to appear.
  game.Object("Aplikacija")->GetComponent<StoryManager>()->MomentAnimationShare();
  game.Seconds(1);
  // Taken after the story has started, so native calls made on the way here do not count.
  const std::size_t before = game.native->Calls().size();
  ASSERT_TRUE(game.Tap("Canvas/Panel/Talk/MomentShare/ButtonShare"));
  game.Frames(6);

  const std::string file = (temp / "ShareScreenShoot.png").string();
  EXPECT_EQ(
      testing_support::DescribeCalls(*game.native, before),
      (std::vector<std::string>{"ShareToAll(\"" + file + "\", \"" +
                                Aplikacija::Instance(game.world)->rateUrlGooglePlay + "\")"}));
  std::shared_ptr<Texture> shared = ReadPng(file);
  ASSERT_TRUE(shared);
  // The bundled picture is loaded separately and serves as the reference for size and pixels.
  // Equal dimensions also show that it was not turned.
  std::shared_ptr<const engine::Picture> source = game.resources->LoadPicture("Moments/Pic");
  ASSERT_TRUE(source);
  EXPECT_EQ(shared->Width(), source->Width());
  EXPECT_EQ(shared->Height(), source->Height());
  // Comparing inside EXPECT_TRUE means a mismatch reports just a false result and not two full
  // pixel arrays.
  EXPECT_TRUE(shared->Pixels() == source->ReadPixels(TextureFormat::RGB));
  EXPECT_TRUE(game.Object("Canvas/Panel/Talk/MomentShare")->ActiveSelf())
      << "the share button does not close the picture";
  EXPECT_EQ(game.ErrorsText(), "");
}

}  // namespace
}  // namespace game
