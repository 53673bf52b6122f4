/*
 * Drives the desktop native side with the calls the game makes, against fake services that record
 * what was shown and what went to the clipboard. A notification goes from Call into the schedule
 * kept in the data folder, and Pump hands it to the service once the clock reaches its time;
 * several GameRun objects on one folder play the closing and starting of the game. The locale and
 * folder tests pass in an environment lookup built from a map. The sharing tests need a whole
 * game, because the message is an object in its world.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/host/DesktopNativeSide.h"
#include "engine/host/NativeOverlay.h"
#include "engine/platform/PicturesFolder.h"
#include "tests/desktop/DesktopGame.h"

namespace testing_support {
namespace {

namespace fs = std::filesystem;
using engine::DesktopNativeSide;
using engine::LogLevel;
using engine::NativeArg;

const char* NoEnvironment(const char*) { return nullptr; }

// One run of the game on a data folder: a world whose device clock is set by the test.
struct GameRun {
  // Members are destroyed in reverse order, so side, which was built on the world and the
  // services, goes before them.
  engine::World world;
  std::shared_ptr<FakeDesktopServices> services = std::make_shared<FakeDesktopServices>();
  double now;
  std::unique_ptr<DesktopNativeSide> side;

  GameRun(const fs::path& data, double clock) : now(clock) {
    world.GetPlatform().SetDataFolder(data);
    // The clock reads now through this: setting the field moves the time for the next call, and
    // the object must stay where it was built.
    world.GetPlatform().SetClock([this] { return engine::ClockReading{now, 0}; });
    side = std::make_unique<DesktopNativeSide>(world, services, data / "Pictures", NoEnvironment);
  }
  void Send(const std::string& text, int seconds, int id) {
    side->Call("sendNotification", {text, seconds, id});
  }
};

TEST(DesktopNotifications, DueWhileClosedShownOnceAtTheNextStartAndCancelRemoves) {
  TempFolder data;
  {
    GameRun first(data.Path(), 1000);
    first.Send("Chapter 2 is open", 60, 1112332);
    first.Send("Chapter 3 is open", 3600, 1112333);
    first.Send("never", 30, 1112334);
    first.side->Call("cancelNotification", {1112334});
    // Sent at 1000 for 60 seconds, the first is due at 1060. Were the cancelled entry still kept,
    // the answer would be 30.
    EXPECT_NEAR(first.side->Pump(), 60, 1e-6) << "seconds until the next one is due";
    // The moment at which the cancelled entry would have come.
    first.now = 1030;
    first.side->Pump();
    EXPECT_EQ(first.services->shown, std::vector<std::string>{}) << "the cancelled one";
    EXPECT_EQ(first.services->asked, 0) << "nothing was due: the service was not asked";
  }
  {
    // Closed for two minutes: the first is due, the second is not.
    GameRun second(data.Path(), 1120);
    // It was due at 1060 and the clock says 1120, so it comes late but still comes. The second
    // Pump must add nothing, since the first took the entry out.
    second.side->Pump();
    second.side->Pump();
    EXPECT_EQ(second.services->shown, std::vector<std::string>{"Amourette: Chapter 2 is open"});
    // While the game runs the second comes when it is due.
    second.now = 4599;
    second.side->Pump();
    EXPECT_EQ(second.services->shown.size(), 1u);
    // The time still counts from the first run: 1000 + 3600 = 4600. At 4599 nothing comes and at
    // exactly 4600 it does, so the due second itself is included.
    second.now = 4600;
    second.side->Pump();
    EXPECT_EQ(second.services->shown.back(), "Amourette: Chapter 3 is open");
  }
  // 9000 is past both due times, so an entry left in the file would be shown again here.
  GameRun third(data.Path(), 9000);
  third.side->Pump();
  EXPECT_EQ(third.services->shown, std::vector<std::string>{});
}

TEST(DesktopNotifications, NoNotificationServiceIsOneWarningLine) {
  TempFolder data;
  engine::LogCapture log;
  GameRun run(data.Path(), 0);
  run.services->notificationProblem = "there is no session bus";
  // Zero seconds at clock 0 makes the entry due at the very next Pump.
  run.Send("a", 0, 1);
  run.Send("b", 0, 2);
  run.side->Pump();
  run.Send("c", 0, 3);
  run.side->Pump();
  EXPECT_EQ(run.services->shown, std::vector<std::string>{});
  EXPECT_EQ(log.Texts(LogLevel::Warning),
            std::vector<std::string>{"Notifications cannot be shown: there is no session bus"});
  // Three entries come due over two pumps, yet the service is asked once: after the first failure
  // it is left alone, which also keeps the warning to one line.
  EXPECT_EQ(run.services->asked, 1);
  EXPECT_TRUE(run.side->Schedule().Entries().empty()) << "their time has passed all the same";
}

TEST(DesktopNotifications, TheLocaleTellsWhetherThePlayerIsInTheEU) {
  struct Case {
    std::map<std::string, std::string> environment;
    bool eu;
  };
  // The territory after the underscore decides; the encoding and the @ part do not count, and C
  // has no territory. LC_ALL and LC_MESSAGES each go before LANG, so en_US in LC_ALL hides it_IT.
  // An empty LC_ALL counts as unset, which lets sv_SE through.
  const Case cases[] = {
      {{{"LANG", "fr_FR.UTF-8"}}, true},
      {{{"LANG", "de_AT@euro"}}, true},
      {{{"LANG", "en_GB.UTF-8"}}, false},
      {{{"LANG", "C.UTF-8"}}, false},
      {{{"LC_ALL", "en_US.UTF-8"}, {"LANG", "it_IT.UTF-8"}}, false},
      {{{"LC_MESSAGES", "pl_PL"}, {"LANG", "en_US"}}, true},
      {{{"LC_ALL", ""}, {"LANG", "sv_SE"}}, true},
      {{}, false},
  };
  for (const Case& c : cases) {
    // Answers as getenv does: null for a name that is not set, but a pointer to an empty string
    // for one set to nothing. The pointer leads into the case's own map, which outlives the call.
    auto lookup = [&](const char* name) -> const char* {
      auto found = c.environment.find(name);
      return found == c.environment.end() ? nullptr : found->second.c_str();
    };
    EXPECT_EQ(DesktopNativeSide::InEuropeanUnion(lookup), c.eu)
        << (c.environment.empty() ? "" : c.environment.begin()->second);
  }
}

TEST(DesktopPictures, ThePicturesFolderByTheUserDirsConvention) {
  TempFolder config;
  config.Write("user-dirs.dirs",
               "# written by xdg-user-dirs-update\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
  TempFolder homeConfig;
  // With no XDG_CONFIG_HOME the file is looked for in .config under HOME, hence this path.
  homeConfig.Write(".config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME\"\n");
  struct Case {
    std::map<std::string, std::string> environment;
    fs::path expected;
  };
  // An absolute XDG_PICTURES_DIR in the environment wins, then the user-dirs file, with $HOME in
  // it replaced, then Pictures under HOME. A relative path is passed over, and without HOME the
  // answer is an empty path.
  const Case cases[] = {
      {{{"HOME", "/home/mila"}, {"XDG_PICTURES_DIR", "/srv/pics"}}, "/srv/pics"},
      {{{"HOME", "/home/mila"}, {"XDG_CONFIG_HOME", config.Path().string()}}, "/home/mila/Bilder"},
      // A pictures folder set to the home folder itself is none.
      {{{"HOME", homeConfig.Path().string()}}, homeConfig / "Pictures"},
      {{{"HOME", "/home/mila"}, {"XDG_PICTURES_DIR", "relative"}}, "/home/mila/Pictures"},
      {{}, ""},
  };
  for (const Case& c : cases) {
    auto lookup = [&](const char* name) -> const char* {
      auto found = c.environment.find(name);
      return found == c.environment.end() ? nullptr : found->second.c_str();
    };
    EXPECT_EQ(engine::ChoosePicturesFolder(lookup), c.expected) << c.expected;
  }
}

TEST(DesktopPictures, ASharedPictureIsCopiedWithItsLinkOnTheClipboardAndAMessage) {
  DesktopGame game;
  game.EnterMainMenu();
  const std::string png = "\x89PNG\r\n\x1a\n picture bytes";
  const fs::path picture = game.data.Write("ShareScreenShoot.png", png);
  const std::vector<NativeArg> share{picture.string(), std::string("https://example.org/game")};
  game.desktop->Call("ShareToAll", share);
  // The second call follows at once with the same source, so its copy must find a name of its own
  // and not overwrite the first.
  game.desktop->Call("ShareToAll", share);
  game.PumpedFrames(1);

  std::vector<fs::path> copies;
  for (const auto& entry : fs::directory_iterator(game.data / "Pictures" / "Amourette"))
    copies.push_back(entry.path());
  ASSERT_EQ(copies.size(), 2u) << "shared twice, kept twice";
  for (const fs::path& copy : copies) {
    EXPECT_EQ(FileText(copy), png);
    EXPECT_EQ(copy.filename().string().rfind("Amourette-20", 0), 0u) << copy;
    EXPECT_EQ(copy.extension(), ".png");
  }
  EXPECT_EQ(game.services->clipboard,
            (std::vector<std::string>{"https://example.org/game", "https://example.org/game"}));
  engine::GameObject* toast = game.world.Find(engine::NativeToast::kObjectName);
  ASSERT_NE(toast, nullptr);
  const std::string message = toast->GetComponent<engine::NativeToast>()->Message();
  EXPECT_NE(message.find((game.data / "Pictures" / "Amourette").string()), std::string::npos)
      << message;
  EXPECT_NE(message.find("link is on the clipboard"), std::string::npos) << message;
  // Half a second more than the message's time, so that it is surely over when the last frame has
  // run.
  game.PumpedSeconds(engine::NativeToast::kSeconds + 0.5);
  EXPECT_EQ(game.world.Find(engine::NativeToast::kObjectName), nullptr) << "it goes by itself";
  EXPECT_EQ(game.log.Errors(), std::vector<std::string>{}) << game.ErrorsText();
}

TEST(DesktopPictures, WhatCannotBeDoneIsOneLineAndNothingHalfWritten) {
  DesktopGame game;
  game.EnterMainMenu();
  const fs::path picture = game.data.Write("ShareScreenShoot.png", "\x89PNG bytes");
  const std::vector<NativeArg> share{picture.string(), std::string("https://example.org/game")};

  // The pictures folder cannot be made: a file has its name.
  game.data.Write("Pictures", "not a folder");
  game.log.Clear();
  game.desktop->Call("ShareToAll", share);
  // Stops the test here if there is no warning, because the next line reads the first one.
  ASSERT_EQ(game.log.Texts(LogLevel::Warning).size(), 1u);
  EXPECT_NE(game.log.Texts(LogLevel::Warning)[0].find("cannot be made"), std::string::npos);
  EXPECT_TRUE(game.services->clipboard.empty()) << "no link without the picture";
  EXPECT_EQ(game.world.Find(engine::NativeToast::kObjectName), nullptr);

  // No clipboard: the picture is kept all the same, and the message says nothing of a link.
  fs::remove(game.data / "Pictures");
  // The file in the way is gone by now, so this share can make the folder and fails at the
  // clipboard alone.
  game.services->clipboardProblem = "no clipboard owner";
  game.log.Clear();
  game.desktop->Call("ShareToAll", share);
  EXPECT_EQ(
      game.log.Texts(LogLevel::Warning),
      std::vector<std::string>{"The game's link was not put on the clipboard: no clipboard owner"});
  engine::GameObject* toast = game.world.Find(engine::NativeToast::kObjectName);
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(toast->GetComponent<engine::NativeToast>()->Message().find("clipboard"),
            std::string::npos);

  // A picture that is not there.
  game.log.Clear();
  game.desktop->Call("ShareToAll", {std::string((game.data / "none.png").string()),
                                    std::string("https://example.org/game")});
  EXPECT_EQ(game.log.Texts(LogLevel::Warning).size(), 1u);
  size_t files = 0;
  for (const auto& entry : fs::directory_iterator(game.data / "Pictures" / "Amourette")) {
    // Finished copies begin with "Amourette", so another first letter would be a file left from an
    // unfinished copy.
    EXPECT_EQ(entry.path().filename().string().front(), 'A') << "no part left behind";
    ++files;
  }
  // The one file is from the share without a clipboard; the calls before and after it must leave
  // none.
  EXPECT_EQ(files, 1u);
}

}  // namespace
}  // namespace testing_support
