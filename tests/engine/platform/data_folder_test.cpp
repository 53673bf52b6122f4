/*
 * Checks how the data folder is chosen and then created. ChooseDataFolder takes its environment
 * through a lookup function, so the cases run on tables of variables and leave the real
 * environment alone. PrepareDataFolder works on the disk, inside a temporary folder, and returns
 * the path or nothing.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/base/Log.h"
#include "engine/platform/DataFolder.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

TEST(DataFolder, OverrideThenXdgDataHomeThenHome) {
  struct Case {
    const char* what;
    fs::path overrideFolder;
    std::map<std::string, std::string> environment;
    fs::path expected;
  };
  const Case cases[] = {
      {"override wins",
       "/srv/play",
       {{"XDG_DATA_HOME", "/x"}, {"HOME", "/home/mila"}},
       "/srv/play"},
      {"relative override kept", "saves", {{"HOME", "/home/mila"}}, "saves"},
      {"xdg data home",
       "",
       {{"XDG_DATA_HOME", "/x/data"}, {"HOME", "/home/mila"}},
       "/x/data/amourette"},
      {"no xdg", "", {{"HOME", "/home/mila"}}, "/home/mila/.local/share/amourette"},
      {"empty xdg",
       "",
       {{"XDG_DATA_HOME", ""}, {"HOME", "/home/mila"}},
       "/home/mila/.local/share/amourette"},
      {"relative xdg ignored",
       "",
       {{"XDG_DATA_HOME", "data"}, {"HOME", "/home/mila"}},
       "/home/mila/.local/share/amourette"},
  };
  for (const Case& c : cases) {
    // Behaves like getenv: null for a variable that is not set, an empty string for one set to
    // nothing. The empty XDG case needs that difference. The pointer stays valid because the case
    // owns the string.
    auto lookup = [&](const char* name) -> const char* {
      auto found = c.environment.find(name);
      return found == c.environment.end() ? nullptr : found->second.c_str();
    };
    EXPECT_EQ(ChooseDataFolder(c.overrideFolder, lookup), c.expected) << c.what;
  }
  // Without HOME the account's home folder is used.
  fs::path noHome = ChooseDataFolder("", [](const char*) -> const char* { return nullptr; });
  // The result depends on the account that runs the test, so either no folder or one with the
  // right last part is accepted.
  EXPECT_TRUE(noHome.empty() || noHome.filename() == "amourette") << noHome;
}

TEST(DataFolder, IsCreatedWhenMissing) {
  testing_support::TempFolder folder;
  fs::path wanted = folder / "deep" / "er" / "amourette";
  EXPECT_EQ(PrepareDataFolder(wanted), wanted);
  EXPECT_TRUE(fs::is_directory(wanted));
  EXPECT_EQ(PrepareDataFolder(wanted), wanted) << "an existing folder is fine";

  // A regular file stands where a parent folder is needed, so creating the folder must fail: no
  // path is returned and one error is logged.
  folder.Write("file", "x");
  LogCapture log;
  EXPECT_EQ(PrepareDataFolder(folder / "file" / "amourette"), std::nullopt);
  EXPECT_EQ(log.Errors().size(), 1u);
}

}  // namespace
}  // namespace engine
