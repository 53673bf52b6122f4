#include <gtest/gtest.h>

#include <map>

#include "engine/storage/SettingsStore.h"
#include "tests/support/ChapterPlayer.h"
#include "tests/support/RunProgram.h"
#include "tests/support/StoryGame.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace testing_support;

std::map<std::string, engine::SettingsStore::Value> StoredSettings(
    const std::filesystem::path& data) {
  std::map<std::string, engine::SettingsStore::Value> values;
  auto store = engine::SettingsStore::Open(data / "settings.db");
  for (const std::string& key : store->Keys()) values[key] = *store->Get(key);
  return values;
}

// Two games on one data folder would both write, and the later writer would move the reading
// position back: the second start says that the game runs there already and stops.
TEST(DataFolder, ASecondGameOnTheSameFolderStopsAndTouchesNothing) {
  TempFolder data;
  std::unique_ptr<HeadlessSession> first = OpenChapter(AMOURETTE_BINARY, data.Path(), 2);
  PlayRules rules;
  rules.until = [](const ChapterPlay& p, const std::vector<ShownObject>&) {
    return p.lines.size() >= 3;
  };
  ChapterPlay play = PlayToEndOfChapter(*first, rules);
  ASSERT_TRUE(play.putDown) << play.stuck;
  const auto reading = StoredSettings(data.Path());
  ASSERT_FALSE(reading.empty());

  ProgramResult second = RunProgram(
      AMOURETTE_BINARY, {"--headless", "--data-dir", data.Path().string(), "--chapter", "1"},
      "wait 5\nquit\n");
  EXPECT_EQ(second.exitCode, 3);
  EXPECT_EQ(second.out, "");
  EXPECT_EQ(second.err, "amourette: the game is already running with the data folder " +
                            data.Path().string() +
                            "; this one stops and leaves its settings as they are (use another "
                            "--data-dir to run a second game)\n");
  EXPECT_EQ(StoredSettings(data.Path()), reading) << "the second game wrote";

  // The first plays on, and once it has ended the folder is free again.
  EXPECT_FALSE(first->Run("scene").empty());
  EXPECT_EQ(first->Finish(), 0) << first->Errors();
  ProgramResult third =
      RunProgram(AMOURETTE_BINARY,
                 {"--headless", "--data-dir", data.Path().string(), "--chapter", "2"}, "quit\n");
  EXPECT_EQ(third.exitCode, 0) << third.err;
}

}  // namespace
