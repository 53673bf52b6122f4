#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "game/localisation/ArabicShaper.h"
#include "tests/support/HeadlessSession.h"
#include "tests/support/ScreenDump.h"
#include "tests/support/StoryGame.h"
#include "tests/support/TempFolder.h"

// The main menu and the end-of-chapter menu on the real binary: how a player reaches them,
// what their chapter entries show, and what pressing them does.

namespace {

using namespace testing_support;

const std::string kMenuStory = std::string(AMOURETTE_FIXTURES_DIR) + "/chapters/menu";
const std::string kOffer = "Canvas/MainMenu/ButtonEmpty";

// A player who has started the game before: the main menu opens without the first start's
// language screen.
std::vector<std::string> Args(const TempFolder& data, const std::string& story = "") {
  SeedSettings(data.Path(), {}, {{"isAppStarted", 1}});
  std::vector<std::string> args{"--headless", "--data-dir", data.Path().string(), "--chapter", "1"};
  if (!story.empty()) args.insert(args.end(), {"--resources", story});
  return args;
}

std::vector<ShownObject> Screen(HeadlessSession& game) { return ParseDump(game.Run("dump")); }

// The pictures of one part of every entry shown in the row ("/Image": the frames).
std::vector<std::string> RowPictures(const std::vector<ShownObject>& screen,
                                     const std::string& part) {
  std::vector<std::string> pictures;
  for (const ShownObject& shown : screen)
    if (shown.path.find("ChapterScroll/Scroll/") != std::string::npos && shown.path.ends_with(part))
      pictures.push_back(shown.picture);
  return pictures;
}

bool Has(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Reads the first chapter's one line to its end.
void FinishFirstChapter(HeadlessSession& game) {
  game.Run("wait 3");
  game.Run("tap Canvas/Panel/Talk/TexBoxPlace/ButtonNext");
  game.Run("wait 2");
}

TEST(ChapterMenus, AChapterEndOffersTheNextChapterWhichCountsDownOpensByItselfAndPlays) {
  TempFolder data;
  HeadlessSession game(AMOURETTE_BINARY, Args(data, kMenuStory));
  game.Run("log on");
  FinishFirstChapter(game);
  ASSERT_EQ(game.Run("scene"), std::vector<std::string>{"scene EndMenu 2"});

  // The next chapter waits ten seconds from the moment it is first shown.
  std::vector<ShownObject> screen = Screen(game);
  EXPECT_EQ(TextAt(screen, kOffer + "/Chapter/Text"), "Chapter 2");
  EXPECT_TRUE(std::regex_match(TextAt(screen, kOffer + "/Slider/TextTime"), std::regex("0[89] s")))
      << TextAt(screen, kOffer + "/Slider/TextTime");
  EXPECT_NE(FindShown(screen, kOffer + "/ButtonWatchVideo"), nullptr);
  game.Run("wait 5");
  EXPECT_TRUE(
      std::regex_match(TextAt(Screen(game), kOffer + "/Slider/TextTime"), std::regex("0[34] s")));

  std::vector<std::string> lines = game.Run("wait 5");
  screen = Screen(game);
  EXPECT_EQ(FindShown(screen, kOffer + "/Slider/TextTime"), nullptr) << "open now";
  EXPECT_EQ(FindShown(screen, kOffer + "/ButtonWatchVideo"), nullptr);
  EXPECT_EQ(TextAt(screen, kOffer + "/Chapter/Text"), "Chapter 2");
  EXPECT_EQ(game.Run("prefs ChapterStatus_1"), std::vector<std::string>{"ChapterStatus_1 = 0"});

  lines = game.Run("tap \"Chapter 2\"");
  EXPECT_TRUE(Has(lines, "[info] Klikno na ItemChapter 2"));
  game.Run("wait 1");
  EXPECT_EQ(game.Run("scene"), std::vector<std::string>{"scene scene_2 -1"});
  EXPECT_EQ(game.Finish(), 0) << game.Errors();
}

TEST(ChapterMenus, AWatchedVideoOpensTheWaitingChapterAtOnce) {
  TempFolder data;
  HeadlessSession game(AMOURETTE_BINARY, Args(data, kMenuStory));
  game.Run("log on");
  FinishFirstChapter(game);
  std::vector<std::string> lines = game.Run("tap " + kOffer);
  EXPECT_TRUE(Has(lines, "[info] Native call: flurryAnalytics(\"GetReward2\")"));
  EXPECT_TRUE(Has(lines, "[info] Native call: startAction(\"Reward\")"));
  EXPECT_EQ(game.Run("prefs ChapterReward"), std::vector<std::string>{"ChapterReward = 1"});

  lines = game.Run("native TarqestoCMS RewardFinished 1");
  EXPECT_TRUE(Has(lines, "[info] Native call: cancelNotification(1112332)"));
  std::vector<ShownObject> screen = Screen(game);
  EXPECT_EQ(FindShown(screen, kOffer + "/Slider/TextTime"), nullptr);
  EXPECT_EQ(game.Run("prefs ChapterStatus_1"), std::vector<std::string>{"ChapterStatus_1 = 0"});

  // Home: the main menu's row shows the chapter open too, and the closed third one.
  game.Run("tap Canvas/MainMenu/Finish");
  game.Run("wait 1");
  ASSERT_EQ(game.Run("scene"), std::vector<std::string>{"scene MainMenu 1"});
  game.Run("tap Canvas/MainMenu/ButtonPlay");
  game.Run("wait 1");
  // Scrolled to the second chapter, the last open one, with the closed third beside it; the
  // first and the promotion show an edge.
  screen = Screen(game);
  EXPECT_EQ(RowTitles(screen),
            (std::vector<std::string>{"Chapter 1", "Chapter 2", "Chapter 3", "Lighthouse Hearts"}));
  EXPECT_EQ(RowPictures(screen, "/Image"),
            (std::vector<std::string>{"ChapterFrameFree", "ChapterFrameFree", "ChapterFrameLock",
                                      "ChapterFrameFree"}));
  EXPECT_EQ(RowPictures(screen, "/IconAd"), std::vector<std::string>{"IconAd"});
  EXPECT_EQ(game.Finish(), 0) << game.Errors();
}

TEST(ChapterMenus, HomeReachesTheMainMenuWhoseRowFollowsTheLanguage) {
  TempFolder data;
  HeadlessSession game(AMOURETTE_BINARY, Args(data));
  std::vector<std::string> logged;
  for (const char* command : {"log on", "wait 2", "tap Canvas/Panel/Home", "wait 1"})
    for (const std::string& line : game.Run(command)) logged.push_back(line);
  ASSERT_EQ(game.Run("scene"), std::vector<std::string>{"scene MainMenu 1"});
  for (const char* command : {"tap Canvas/MainMenu/ButtonPlay", "wait 1", "log off"})
    for (const std::string& line : game.Run(command)) logged.push_back(line);
  for (const std::string& line : logged) EXPECT_NE(line.rfind("[error]", 0), 0u) << line;
  std::vector<ShownObject> screen = Screen(game);
  EXPECT_EQ(RowTitles(screen), (std::vector<std::string>{"Chapter 1", "Chapter 2"}));

  // What the options screen's language buttons do.
  const game::ArabicShaper::Options shaping{.showDiacritics = false, .easternDigits = false};
  const std::pair<const char*, std::vector<std::string>> languages[] = {
      {"_fr", {"Chapitre 1", "Chapitre 2"}},
      {"_ar",
       {"1 " + game::ArabicShaper::Shape("الفصل", shaping),
        "2 " + game::ArabicShaper::Shape("الفصل", shaping)}},
      {"_ir",
       {"1 " + game::ArabicShaper::Shape("فصل", shaping),
        "2 " + game::ArabicShaper::Shape("فصل", shaping)}},
      {"_usa", {"Chapter 1", "Chapter 2"}},
  };
  for (const auto& [code, titles] : languages) {
    SCOPED_TRACE(code);
    game.Run(std::string("native LanguageManager SetChangeLanguageSceneMenu ") + code);
    EXPECT_EQ(RowTitles(Screen(game)), titles);
  }
  EXPECT_NE(game::ArabicShaper::Shape("الفصل", shaping), "الفصل") << "shaped for display";
  EXPECT_EQ(game.Finish(), 0) << game.Errors();
}

}  // namespace
