#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/localisation/ArabicShaper.h"
#include "tests/support/HeadlessSession.h"
#include "tests/support/RunProgram.h"
#include "tests/support/ScreenDump.h"
#include "tests/support/StoryGame.h"
#include "tests/support/TempFolder.h"

// A new player on the real binary with a data folder of their own: the loading screen, the
// first start's language and name screens, the first chapter and home, a change of language
// in the options, and the next start finding language, name and reading position kept. Then
// the back key on every screen.

namespace {

using namespace testing_support;

const std::string kMenuStory = std::string(AMOURETTE_FIXTURES_DIR) + "/chapters/menu";
const std::string kNext = "Canvas/Panel/Talk/TexBoxPlace/ButtonNext";
const std::string kStoryLine =
    "Canvas/Panel/Talk/Actor_Narator/HolderTexBox/PositionTexBox/TexBox/Text";

// The commands run one after the other, with what they printed (log lines too, after "log on").
std::vector<std::string> RunAll(HeadlessSession& game, const std::vector<std::string>& commands) {
  std::vector<std::string> printed;
  for (const std::string& command : commands)
    for (std::string& line : game.Run(command)) printed.push_back(std::move(line));
  return printed;
}

std::vector<ShownObject> Screen(HeadlessSession& game) { return ParseDump(game.Run("dump")); }

bool IsShown(const std::vector<ShownObject>& screen, const std::string& path) {
  return FindShown(screen, path) != nullptr;
}

std::string PictureAt(const std::vector<ShownObject>& screen, const std::string& path) {
  const ShownObject* shown = FindShown(screen, path);
  return shown ? shown->picture : "(not shown)";
}

bool Has(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

std::string Prefs(HeadlessSession& game, const std::string& keys) {
  std::string out;
  for (const std::string& line : game.Run("prefs " + keys))
    if (line.rfind("[", 0) != 0) out += line + "\n";
  return out;
}

std::string ShapedArabic(const std::string& text) {
  return game::ArabicShaper::Shape(text, {.showDiacritics = false, .easternDigits = false});
}

TEST(FirstStart, ANewPlayerPicksLanguageAndNameReadsChangesToFrenchAndTheNextStartKeepsAll) {
  TempFolder data;
  const std::vector<std::string> args{"--headless", "--data-dir", data.Path().string()};
  {
    HeadlessSession game(AMOURETTE_BINARY, args);
    game.Run("log on");
    ASSERT_EQ(game.Run("scene"), std::vector<std::string>{"scene Loading 0"});
    EXPECT_TRUE(IsShown(Screen(game), "Canvas/Bars/Scene/Fill Area/Fill"));

    // The loading screen passes by itself to the main menu, with the language screen over it.
    game.Run("wait 1");
    EXPECT_TRUE(Has(game.Run("scene"), "scene MainMenu 1"));
    std::vector<ShownObject> screen = Screen(game);
    EXPECT_EQ(TextAt(screen, "Canvas/StartLanguage/Panel/Title"), "Choose story language:");
    for (const char* code : {"_usa", "_fr", "_ar", "_ir"})
      EXPECT_TRUE(
          PressableOnScreen(screen, std::string("Canvas/StartLanguage/Panel/Languages/") + code))
          << code;
    EXPECT_FALSE(IsShown(screen, "Canvas/InsertName/Panel"));

    // Arabic: the name screen comes next, already in Arabic.
    RunAll(game, {"tap Canvas/StartLanguage/Panel/Languages/_ar", "wait 0.5"});
    screen = Screen(game);
    EXPECT_FALSE(IsShown(screen, "Canvas/StartLanguage/Panel"));
    const std::string nameTitle = TextAt(screen, "Canvas/InsertName/Panel/Title");
    EXPECT_TRUE(ShapedArabicScript(nameTitle)) << nameTitle;
    RunAll(game, {"tap Canvas/InsertName/Panel/InputField", "type Ana Marija",
                  "tap Canvas/InsertName/Panel/ButtonOK", "wait 0.5"});
    screen = Screen(game);
    EXPECT_FALSE(IsShown(screen, "Canvas/InsertName/Panel"));
    EXPECT_TRUE(PressableOnScreen(screen, "Canvas/MainMenu/ButtonPlay"));
    EXPECT_EQ(Prefs(game, "myname choosenLanguage"),
              "myname = \"Ana Marija\"\nchoosenLanguage = \"_ar\"\n");

    // The first chapter, in Arabic, read to its second line; home saves the place.
    RunAll(game, {"tap Canvas/MainMenu/ButtonPlay", "wait 0.5"});
    const std::string firstTitle = "1 " + ShapedArabic("الفصل");
    ASSERT_EQ(RowTitles(Screen(game)).front(), firstTitle);
    RunAll(game, {"tap \"" + firstTitle + "\"", "wait 3", "tap " + kNext, "wait 3"});
    EXPECT_TRUE(Has(game.Run("scene"), "scene scene_1 -1"));
    const std::string read = TextAt(Screen(game), kStoryLine);
    EXPECT_TRUE(ShapedArabicScript(read)) << read;
    const std::vector<std::string> home = RunAll(game, {"tap Canvas/Panel/Home", "wait 1"});
    EXPECT_TRUE(Has(home, "[info] ...Save progress..")) << "saved on the way home";
    EXPECT_TRUE(Has(game.Run("scene"), "scene MainMenu 1"));
    EXPECT_EQ(Prefs(game, "currentChapter currentLine"), "currentChapter = 0\ncurrentLine = 1\n");

    // Options, French: the screen relabels at once.
    RunAll(game, {"tap Canvas/MainMenu/ButtonOptions", "wait 0.5",
                  "tap Canvas/Options/Card/Languages/Buttons/_fr", "wait 0.5"});
    screen = Screen(game);
    EXPECT_EQ(TextAt(screen, "Canvas/Options/Card/Languages/Label"), "Langues");
    EXPECT_EQ(TextAt(screen, "Canvas/Options/Card/Sound/Label"), "Son ACTIVÉ");
    EXPECT_EQ(TextAt(screen, "Canvas/Options/Card/SetName/Label"), "Changer de prénom");
    EXPECT_EQ(PictureAt(screen, "Canvas/Options/Card/Languages/Current"), "Lang_fr");

    // Back on the main menu: the chapter row and the closed chapter's message in French.
    RunAll(game, {"back", "wait 0.5", "tap Canvas/MainMenu/ButtonPlay", "wait 0.5"});
    const std::vector<std::string> titles = RowTitles(Screen(game));
    ASSERT_GE(titles.size(), 2u);
    EXPECT_EQ(titles[0], "Chapitre 1");
    EXPECT_EQ(titles[1], "Chapitre 2");
    RunAll(game, {"tap \"Chapitre 2\"", "wait 0.5"});
    std::string message = TextAt(Screen(game), "Canvas/PopUp/Panel/Text");
    std::replace(message.begin(), message.end(), '\n', ' ');  // broken to fit the panel
    EXPECT_EQ(message, "Termine d'abord tous les chapitres précédents\u00a0!");
    EXPECT_EQ(game.Finish(), 0) << game.Errors();
  }

  // The next start: no first-start screens; French, the name and the place are kept.
  HeadlessSession game(AMOURETTE_BINARY, args);
  game.Run("wait 1");
  EXPECT_TRUE(Has(game.Run("scene"), "scene MainMenu 1"));
  std::vector<ShownObject> screen = Screen(game);
  EXPECT_FALSE(IsShown(screen, "Canvas/StartLanguage/Panel"));
  EXPECT_FALSE(IsShown(screen, "Canvas/InsertName/Panel"));
  RunAll(game, {"tap Canvas/MainMenu/ButtonOptions", "wait 0.5", "tap Canvas/Options/Card/SetName",
                "wait 0.5"});
  screen = Screen(game);
  EXPECT_EQ(PictureAt(screen, "Canvas/Options/Card/Languages/Current"), "Lang_fr");
  EXPECT_EQ(TextAt(screen, "Canvas/InsertName/Panel/Title"), "Ton prénom\u00a0:");
  EXPECT_EQ(TextAt(screen, "Canvas/InsertName/Panel/InputField/Placeholder"), "Ana Marija");
  RunAll(game, {"back", "wait 0.5", "back", "wait 0.5", "tap Canvas/MainMenu/ButtonPlay",
                "wait 0.5", "tap \"Chapitre 1\"", "wait 3"});
  // The second line of the chapter, read again in French.
  const std::string line = TextAt(Screen(game), kStoryLine);
  EXPECT_EQ(line.rfind("Nouvelle ville.", 0), 0u) << line;
  EXPECT_EQ(game.Finish(), 0) << game.Errors();
}

// The README's example of a player's first start, run as it stands on a fresh data folder:
// what each command prints is the comment after it ("a = 1, b = 2" for two lines).
TEST(FirstStart, TheReadmeExampleRunsAsWritten) {
  std::ifstream readme(std::string(AMOURETTE_SOURCE_DIR) + "/README.md");
  std::string script;
  std::vector<std::string> promised;
  bool inExample = false;
  for (std::string line; std::getline(readme, line);) {
    if (line.starts_with("# a player's first start:")) inExample = true;
    if (!inExample) continue;
    script += line + "\n";
    if (const size_t note = line.find("  # "); note != std::string::npos && line[0] != '#') {
      std::stringstream said(line.substr(note + 4));
      for (std::string one; std::getline(said, one, ',');)
        promised.push_back(one.substr(one.find_first_not_of(' ')));
    }
    if (line == "quit") break;
  }
  ASSERT_TRUE(script.ends_with("quit\n")) << "the example is not in the README";
  // Only what prints is promised; the comment on a tap says why, not what.
  std::erase_if(promised, [](const std::string& p) {
    return !p.starts_with("scene ") && p.find(" = ") == std::string::npos;
  });

  TempFolder data;
  const std::filesystem::path file = data.Write("example.txt", script);
  const ProgramResult run =
      RunProgram(AMOURETTE_BINARY,
                 {"--headless", "--data-dir", (data / "game").string(), "--script", file.string()});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err.find("error:"), std::string::npos) << run.err;
  std::vector<std::string> printed = Rows(run.out);
  std::erase(printed, "");
  EXPECT_EQ(printed, promised);
}

// What the back key does on each screen: the one below comes back, or the title screen asks
// for the exit advertisement, or a story scene goes home to the main menu.
struct BackCase {
  const char* screen;
  std::vector<std::string> commands;  // from the start to the screen
  const char* state;                  // the back key's state, as logged
  const char* shownAfter;             // an object of the screen that shows after the key
  const char* goneAfter = nullptr;    // an object of the screen the key closed
  const char* logged = nullptr;       // a line the key leads to
  const char* sceneBefore = "scene MainMenu 1";
  bool firstStart = false;             // no settings left by an earlier start
  std::vector<std::string> args = {};  // after --headless --data-dir
};

std::ostream& operator<<(std::ostream& out, const BackCase& c) { return out << c.screen; }

class BackKeyOnEveryScreen : public testing::TestWithParam<BackCase> {};

TEST_P(BackKeyOnEveryScreen, DoesWhatItsScreenSays) {
  const BackCase& c = GetParam();
  TempFolder data;
  if (!c.firstStart) SeedSettings(data.Path(), {}, {{"isAppStarted", 1}});
  std::vector<std::string> args{"--headless", "--data-dir", data.Path().string()};
  args.insert(args.end(), c.args.begin(), c.args.end());
  HeadlessSession game(AMOURETTE_BINARY, args);
  game.Run("log on");
  RunAll(game, c.commands);
  ASSERT_TRUE(Has(game.Run("scene"), c.sceneBefore)) << c.sceneBefore;
  const std::vector<std::string> logged = RunAll(game, {"back", "wait 1.5"});
  EXPECT_TRUE(Has(logged, std::string("[info] Radimo escape za ") + c.state));
  const std::string exitAd = "[info] Native call: startAction(\"Exit\")";
  EXPECT_EQ(Has(logged, exitAd), std::string(c.state) == "exit") << "only \"exit\" asks for it";
  if (c.logged) {
    EXPECT_TRUE(Has(logged, c.logged)) << c.logged;
  }
  EXPECT_TRUE(Has(game.Run("scene"), "scene MainMenu 1"));
  const std::vector<ShownObject> screen = Screen(game);
  EXPECT_TRUE(IsShown(screen, c.shownAfter)) << c.shownAfter;
  if (c.goneAfter) {
    EXPECT_FALSE(IsShown(screen, c.goneAfter)) << c.goneAfter;
  }
  for (const std::string& line : logged) EXPECT_NE(line.rfind("[error]", 0), 0u) << line;
  EXPECT_EQ(game.Finish(), 0) << game.Errors();
}

const char* const kTitle = "Canvas/MainMenu/ButtonPlay";

INSTANTIATE_TEST_SUITE_P(
    Screens, BackKeyOnEveryScreen,
    testing::Values(BackCase{.screen = "title screen",
                             .commands = {"wait 1"},
                             .state = "exit",
                             .shownAfter = kTitle},
                    BackCase{.screen = "chapters",
                             .commands = {"wait 1", "tap Canvas/MainMenu/ButtonPlay", "wait 0.5"},
                             .state = "chapters",
                             .shownAfter = kTitle,
                             .goneAfter = "Canvas/Chapters/ButtonBack"},
                    BackCase{
                        .screen = "options",
                        .commands = {"wait 1", "tap Canvas/MainMenu/ButtonOptions", "wait 0.5"},
                        .state = "options",
                        .shownAfter = kTitle,
                        .goneAfter = "Canvas/Options/ButtonBack"},
                    BackCase{.screen = "name over options",
                             .commands = {"wait 1", "tap Canvas/MainMenu/ButtonOptions", "wait 0.5",
                                          "tap Canvas/Options/Card/SetName", "wait 0.5"},
                             .state = "name",
                             .shownAfter = "Canvas/Options/ButtonBack",
                             .goneAfter = "Canvas/InsertName/Panel"},
                    BackCase{.screen = "closed chapter's message over the chapters",
                             .commands = {"wait 1", "tap Canvas/MainMenu/ButtonPlay", "wait 0.5",
                                          "tap \"Chapter 2\"", "wait 0.5"},
                             .state = "popUp!!!",
                             .shownAfter = "Canvas/Chapters/ButtonBack",
                             .goneAfter = "Canvas/PopUp/Panel"},
                    BackCase{.screen = "first start's language screen",
                             .commands = {"wait 1"},
                             .state = "exit",
                             .shownAfter = "Canvas/StartLanguage/Panel",
                             .firstStart = true},
                    BackCase{.screen = "first start's name screen",
                             .commands = {"wait 1", "tap Canvas/StartLanguage/Panel/Languages/_usa",
                                          "wait 0.5"},
                             .state = "name",
                             .shownAfter = kTitle,
                             .goneAfter = "Canvas/InsertName/Panel",
                             .firstStart = true},
                    BackCase{.screen = "story scene",
                             .commands = {"wait 2"},
                             .state = "story",
                             .shownAfter = kTitle,
                             .logged = "[info] ...Save progress..",
                             .sceneBefore = "scene scene_1 -1",
                             .args = {"--chapter", "1"}},
                    BackCase{.screen = "end-of-chapter menu",
                             .commands = {"wait 3", "tap " + kNext, "wait 2"},
                             .state = "story",
                             .shownAfter = kTitle,
                             .logged = "[info] ...Save progress..",
                             .sceneBefore = "scene EndMenu 2",
                             .args = {"--chapter", "1", "--resources", kMenuStory}}));

}  // namespace
