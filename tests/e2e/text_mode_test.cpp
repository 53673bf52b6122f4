#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/ui/Utf8.h"
#include "tests/support/StoryGame.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TerminalSession.h"

// The game played as text at a terminal, on the real binary through a pseudo-terminal: what a
// player without a display reads and types.

namespace {

using testing::HasSubstr;
using testing::Not;
using testing_support::TempFolder;
using testing_support::TerminalSession;

std::vector<std::string> TextArgs(const TempFolder& data) {
  return {"--text", "--chapter", "1", "--data-dir", data.Path().string()};
}

// Goes on (Enter, or the first choice where there are choices) until a screen shows `wanted`;
// everything shown on the way.
std::string PlayUntil(TerminalSession& game, const std::string& wanted, int mostKeys = 300) {
  std::string read;
  std::string screen;
  for (int i = 0; i < mostKeys; ++i) {
    const bool choosing =
        screen.find("  1. ") != std::string::npos && screen.find("  Enter: ") == std::string::npos;
    screen = game.Type(choosing ? "1" : "");
    read += screen;
    if (screen.find(wanted) != std::string::npos) return read;
    if (screen.empty()) break;
  }
  ADD_FAILURE() << "'" << wanted << "' never came; the last screen:\n" << screen;
  return read;
}

// The last thing read before the prompt that ends the text.
std::string LastLine(const std::string& screen) {
  std::vector<std::string> lines;
  std::istringstream in(screen);
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line != "> ") lines.push_back(line);
  return lines.empty() ? "" : lines.back();
}

TEST(TextMode, APlayerReadsChoosesClothesAnswersByNumberQuitsAndGoesOnAtTheSameLine) {
  TempFolder data;
  TerminalSession game(AMOURETTE_BINARY, TextArgs(data));
  const std::string first = game.UntilPrompt();
  EXPECT_THAT(first, HasSubstr("Enter goes on, a number chooses, ? lists the keys."));
  EXPECT_THAT(first, HasSubstr("\nMonday, September 4th. My first day at Alder Bay High.\n> "));

  // Line by line to the clothes: the question with its options.
  std::string read = PlayUntil(game, "  1. Casual\n");
  EXPECT_THAT(read, HasSubstr("[an alarm clock rings]\n7:40 AM.\n"));
  EXPECT_THAT(read, HasSubstr("Player: Seven forty?! The bus comes at eight!\n"));
  EXPECT_THAT(read, HasSubstr("\n> \nPlayer (thinking): What should I wear on my first day?\n"
                              "  1. Casual\n  2. Hipster\n  3. Summer\n  4. Dark\n  h. Home\n"));
  std::string screen = game.Type("2");
  EXPECT_THAT(screen, HasSubstr("  2. Hipster (chosen)\n"));
  EXPECT_THAT(screen, HasSubstr("  Enter: OK\n"));
  screen = game.Type("");
  EXPECT_THAT(screen, HasSubstr("Glasses, collar, attitude."));
  EXPECT_THAT(game.Type(":prefs myclothes"), HasSubstr("myclothes = \"Hipsta\"\n"));

  // A question answered by number; a number past its answers is only a hint.
  read = PlayUntil(game, "  1. Smile and say hi.\n  2. Match her attitude.\n");
  EXPECT_THAT(read, HasSubstr("Layla: And who's this? Another stray?\n> \n"
                              "Player: How do I answer her?\n  1. Smile and say hi.\n"));
  EXPECT_THAT(game.Type("3"), HasSubstr("(Choose a number from 1 to 2.)"));
  EXPECT_THAT(game.Type("2"), HasSubstr("Player: A stray with better manners, apparently.\n"));
  screen = game.Type("");
  EXPECT_THAT(screen, HasSubstr("Layla: ...Cute. We'll see how long that lasts.\n"));

  EXPECT_THAT(game.Type("q"), HasSubstr("Progress saved.\n"));
  EXPECT_EQ(game.Finish(), 0);

  TerminalSession again(AMOURETTE_BINARY, TextArgs(data));
  EXPECT_EQ(LastLine(again.UntilPrompt()), "Layla: ...Cute. We'll see how long that lasts.");
  again.EndInput();
  EXPECT_EQ(again.Finish(), 0);
}

// Without a chapter to open the game starts as a player's does, at the loading screen, which
// has nothing to read or press and passes by itself: a first start's first screen is the main
// menu's language choice.
TEST(TextMode, AStartWithoutAChapterPassesTheLoadingScreenByItselfToTheMainMenu) {
  TempFolder data;
  TerminalSession game(AMOURETTE_BINARY, {"--text", "--data-dir", data.Path().string()});
  const std::string first = game.UntilPrompt();
  EXPECT_THAT(first, HasSubstr("? lists the keys.\nChoose story language:\n  1. English"));
  EXPECT_THAT(game.Type(":scene"), HasSubstr("scene MainMenu 1\n"));
  EXPECT_THAT(game.Type("q"), HasSubstr("Progress saved.\n"));
  EXPECT_EQ(game.Finish(), 0);
  std::ifstream log(data / "amourette.log");
  std::stringstream kept;
  kept << log.rdbuf();
  EXPECT_THAT(kept.str(), HasSubstr("[info] Application.loadedLevelName = MainMenu\n"));
  EXPECT_THAT(kept.str(), Not(HasSubstr("[error]")));
}

// A new player's first start: the language screen, then the name screen in that language, and
// the first chapter read in it with the player's name on their lines.
TEST(TextMode, AFirstStartGoesThroughTheLanguageAndNameScreensToChapterOne) {
  TempFolder data;
  TerminalSession game(AMOURETTE_BINARY, {"--text", "--data-dir", data.Path().string()});
  EXPECT_THAT(game.UntilPrompt(),
              HasSubstr("Choose story language:\n  1. English (chosen)\n  2. Français\n"));
  EXPECT_THAT(game.Type("2"), HasSubstr("Ton prénom\u00a0:\n  1. Name, now Player\n"));
  EXPECT_THAT(game.Type("1", ": "), HasSubstr("Type Name, then Enter: "));
  EXPECT_THAT(game.Type("Ana Marija"), HasSubstr("  1. Name: Ana Marija\n"));
  EXPECT_THAT(game.Type("3"), HasSubstr("\n  1. Play\n  2. Options\n"));
  EXPECT_THAT(game.Type("1"), HasSubstr("\n  2. Chapitre 1, open\n"));
  EXPECT_THAT(game.Type("2"),
              HasSubstr("\nLundi 4 septembre. Mon premier jour au lycée d'Alder Bay.\n> "));
  EXPECT_THAT(
      PlayUntil(game, "Sept heures"),
      HasSubstr("\nAna Marija: Sept heures quarante\u00a0?! Le bus passe à huit heures\u00a0!\n"));
  EXPECT_THAT(game.Type(":prefs myname choosenLanguage"),
              HasSubstr("myname = \"Ana Marija\"\nchoosenLanguage = \"_fr\"\n"));
  game.EndInput();
  EXPECT_EQ(game.Finish(), 0);
}

TEST(TextMode, AChapterReadToItsEndReachesTheEndMenuAndTheLogStaysOffTheScreen) {
  TempFolder data;
  TerminalSession game(AMOURETTE_BINARY, TextArgs(data));
  game.UntilPrompt();
  const std::string read = PlayUntil(game, "THE END");
  EXPECT_THAT(read,
              HasSubstr("[a car starts]\nThe Beast coughed, roared and rolled down the hill"));
  EXPECT_THAT(game.Type(":scene"), HasSubstr("scene EndMenu 2\n"));

  // Ctrl-D saves and quits, as closing the window does.
  game.EndInput();
  EXPECT_EQ(game.Finish(), 0);
  EXPECT_THAT(game.All(), HasSubstr("Progress saved.\n"));
  EXPECT_THAT(game.All(), Not(HasSubstr("[info]")));
  std::ifstream log(data / "amourette.log");
  std::stringstream kept;
  kept << log.rdbuf();
  EXPECT_THAT(kept.str(), HasSubstr("[info] Application.loadedLevelName = EndMenu\n"));
}

TEST(TextMode, HomeLeadsToTheChapterRowAndItsOpenChapterBackToTheSameLine) {
  TempFolder data;
  // A player who has started before: no language screen over the main menu.
  testing_support::SeedSettings(data.Path(), {}, {{"isAppStarted", 1}});
  TerminalSession game(AMOURETTE_BINARY, TextArgs(data));
  game.UntilPrompt();
  PlayUntil(game, "Player: Seven forty?! The bus comes at eight!\n");
  EXPECT_THAT(game.Type("h"),
              HasSubstr("\n  1. Play\n  2. Options\n  3. Like Us\n  4. More Stories\n> "));
  const std::string row = game.Type("1");
  EXPECT_THAT(row, HasSubstr("\n  1. Back\n  2. Chapter 1, open\n  3. Chapter 2, closed\n"
                             "  4. Chapter 3, waiting, "));
  EXPECT_THAT(row, HasSubstr("  12. Lighthouse Hearts, another of our stories\n"))
      << "entries scrolled out of view too";
  EXPECT_THAT(game.Type("2"), HasSubstr("\nPlayer: Seven forty?! The bus comes at eight!\n> "));
  game.EndInput();
  EXPECT_EQ(game.Finish(), 0);
}

TEST(TextMode, ArabicIsWrittenInLogicalOrderForTheTerminalToLayOut) {
  TempFolder data;
  testing_support::SeedSettings(data.Path(), {{"choosenLanguage", "_ar"}});
  TerminalSession game(AMOURETTE_BINARY, TextArgs(data));
  std::string read = game.UntilPrompt();
  read += PlayUntil(game, "  1. ");
  // As the story file has it: letters unjoined, in the order they are written.
  EXPECT_THAT(read, HasSubstr("\nالاثنين، الرابع من سبتمبر. يومي الأول في ثانوية ألدر باي.\n"));
  EXPECT_THAT(read, HasSubstr("Player (thinking): ماذا أرتدي في يومي الأول؟\n"));
  EXPECT_THAT(read, HasSubstr("  1. عادي\n"));
  for (char32_t c : engine::DecodeUtf8(read))
    ASSERT_FALSE((c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF))
        << "a presentation form, U+" << std::hex << static_cast<unsigned>(c);
  game.EndInput();
  EXPECT_EQ(game.Finish(), 0);
}

TEST(TextMode, KeysThatMeanNothingANarrowTerminalAndAResizeAreHandled) {
  TempFolder data;
  TerminalSession game(AMOURETTE_BINARY, TextArgs(data), 24, 40);
  const std::string first = game.UntilPrompt();
  for (const std::string& line : testing_support::Rows(first))
    EXPECT_LE(engine::CodePointCount(line), 24u) << line;
  EXPECT_THAT(first, HasSubstr("\nMonday, September 4th.\nMy first day at Alder\nBay High.\n"));
  EXPECT_THAT(game.Type("7"), HasSubstr("(There is nothing to\nchoose here; Enter goes\non.)"));

  game.Resize(100, 40);
  EXPECT_THAT(game.Type("r"),
              HasSubstr("\nMonday, September 4th. My first day at Alder Bay High.\n"));
  EXPECT_THAT(game.Type("x"), HasSubstr("('x' means nothing here; ? lists the keys.)"));
  const std::string arrow = game.Type("\x1b[A");
  EXPECT_THAT(arrow, HasSubstr("('[A' means nothing here; ? lists the keys.)"));
  EXPECT_THAT(arrow, Not(HasSubstr("\x1b"))) << "an escape typed is never written back";
  EXPECT_THAT(game.Type("?"), HasSubstr("  q         save and quit (so does Ctrl-D)\n"));

  game.Resize(1, 40);
  EXPECT_THAT(game.Type(""), HasSubstr("\nN\ne\nw\n"));
  game.Resize(80, 24);
  // The back key goes home from the story; on the main menu's first start screen it only asks
  // the service client for its exit advertisement, which shows nothing here.
  EXPECT_THAT(game.Type("b"), HasSubstr("Choose story language:\n"));
  EXPECT_THAT(game.Type("b"), HasSubstr("(The back key does nothing here.)"));
  EXPECT_THAT(game.Type("q"), HasSubstr("Progress saved."));
  EXPECT_EQ(game.Finish(), 0);
}

}  // namespace
