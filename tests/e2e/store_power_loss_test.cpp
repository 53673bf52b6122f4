// The game reads a chapter, saving its reading position as it goes, on a settings store whose
// every write goes through a layer that fails one of them or cuts the power there. Whatever
// write point of whichever save it hits, the store opens afterwards and holds the last save
// whose commit returned, and nothing else.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/EngineComponents.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/host/HostOptions.h"
#include "engine/host/HostSetup.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Button.h"
#include "game/GameComponents.h"
#include "game/playback/DevelopmentStart.h"
#include "tests/support/FaultyVfs.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using testing_support::FaultyVfs;
using testing_support::TempFolder;
using Settings = std::map<std::string, engine::SettingsStore::Value>;

Settings Contents(const engine::SettingsStore& store) {
  Settings settings;
  for (const std::string& key : store.Keys()) settings[key] = *store.Get(key);
  return settings;
}

std::string Describe(const Settings& settings) {
  std::string text;
  for (const auto& [key, value] : settings) {
    text += key + "=";
    if (const int* n = std::get_if<int>(&value))
      text += std::to_string(*n);
    else
      text += "\"" + std::get<std::string>(value) + "\"";
    text += " ";
  }
  return text;
}

constexpr int kTaps = 3;
const std::string kTalk = "Canvas/Panel/Talk/";

// What one play did: for each write transaction the settings it commits (the settings in
// memory when it begins), for each write point the transactions begun so far and whether one
// was under way, and the settings when the game was closed.
struct Play {
  std::vector<Settings> committed{Settings()};  // [0]: nothing committed yet
  struct Point {
    long transactions;
    bool inTransaction;
  };
  std::vector<Point> points;
  Settings atEnd;
};

// The game as the headless host sets it up, on the data folder, reading the first chapter
// for kTaps taps of its next button (or first answer); then it goes to the background and
// saves, as a player leaving does, and closes.
void PlayChapter(const fs::path& data, FaultyVfs& vfs, Play& play) {
  engine::HostOptions options;
  options.headless = true;
  options.dataDir = data;
  auto world = std::make_unique<engine::World>();
  engine::RegisterEngineComponents(world->Registry());
  game::RegisterGameComponents(world->Registry());
  engine::SettingsStore* store = nullptr;
  vfs.onTransaction = [&](long) {
    play.committed.push_back(store != nullptr ? Contents(*store) : Settings());
  };
  vfs.onPoint = [&](long, long transactions, bool inTransaction) {
    play.points.push_back({transactions, inTransaction});
  };
  engine::HostServices services = engine::SetUpWorld(*world, options, AMOURETTE_RESOURCES_DIR);
  store = world->GetSettings();
  ASSERT_NE(store, nullptr);
  ASSERT_TRUE(game::StartInChapter(*world, 1));
  // Coarse frames and the end-of-line button keep the many plays short.
  testing_support::FrameDriver driver(*world, 1.0 / 20);
  for (int tap = 0; tap < kTaps; ++tap) {
    // Only a button that can be pressed is aimed at: aiming looks at the whole screen.
    auto press = [&](const std::string& path) {
      engine::GameObject* object = world->Find(kTalk + path);
      engine::Button* button = object ? object->GetComponent<engine::Button>() : nullptr;
      return button != nullptr && button->IsPressable() && driver.Tap(kTalk + path);
    };
    const bool tapped = driver.RunUntil(
        [&] {
          return press("TexBoxPlace/ButtonNext") || press("Choiceser/Buttons/Answer0") ||
                 press("TexBoxPlace/ButtonEOL");
        },
        20);
    ASSERT_TRUE(tapped) << "tap " << tap << " found nothing to press";
  }
  world->SetApplicationPaused(true);
  store->Save();
  play.atEnd = Contents(*store);
  store = nullptr;  // it goes with the world
  world.reset();
  services = engine::HostServices();
  vfs.onPoint = nullptr;
  vfs.onTransaction = nullptr;
}

// What a store must hold after the power went at `point`: the write transaction under way
// then did not commit, so the one before it is the last that did; between transactions, the
// last one begun committed.
Settings LastConfirmed(const Play& play, long point) {
  const Play::Point& at = play.points[point];
  return play.committed[at.inTransaction ? at.transactions - 1 : at.transactions];
}

TEST(StorePowerLoss, EveryWritePointOfReadingLeavesTheLastConfirmedSave) {
  FaultyVfs vfs;
  long points = 0;
  {
    TempFolder data;
    Play dry;
    vfs.Arm(FaultyVfs::Fault::None, -1);
    PlayChapter(data.Path(), vfs, dry);
    points = vfs.Points();
    ASSERT_GT(points, 10) << "the reading saved too little to test";
  }

  int trials = 0;
  for (FaultyVfs::Fault fault : {FaultyVfs::Fault::PowerLoss, FaultyVfs::Fault::Fail}) {
    for (long point = 0; point < points; ++point) {
      const bool powerLoss = fault == FaultyVfs::Fault::PowerLoss;
      SCOPED_TRACE((powerLoss ? "power lost at write point " : "write point failed: ") +
                   std::to_string(point) + " of " + std::to_string(points));
      TempFolder data;
      Play play;
      engine::LogCapture log;
      vfs.Arm(fault, point);
      PlayChapter(data.Path(), vfs, play);
      if (HasFatalFailure()) return;
      if (powerLoss) {
        ASSERT_EQ(vfs.Points(), point + 1) << "the play went another way";
      }
      // A failed write is one bad moment: later saves carry what it could not. Either way the
      // machine then loses its power, so only what was synced is left.
      vfs.RestoreDisk();
      const Settings expected = powerLoss ? LastConfirmed(play, point) : play.atEnd;

      log.Clear();
      auto store = engine::SettingsStore::Open(data / "settings.db");
      EXPECT_TRUE(log.Errors().empty()) << log.Errors()[0];
      EXPECT_FALSE(fs::exists(data / "settings.db.broken-1"));
      const Settings held = Contents(*store);
      EXPECT_EQ(held, expected) << "holds:    " << Describe(held)
                                << "\nexpected: " << Describe(expected);
      ++trials;
      if (HasFailure()) return;
    }
  }
  RecordProperty("trials", trials);
}

}  // namespace
