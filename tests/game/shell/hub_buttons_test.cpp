/*
 * Plays the bundled game from its loading screen and taps the real buttons of the main menu's
 * panels and of the end menu. Web addresses go to a list instead of a browser, and analytics
 * events are read back from the recorded native calls. The tests check that each button leads to a
 * page of its own, that open and closed panels block the right touches, and that labels follow the
 * language. Panels need about half a second to settle before touches are tested against them.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/ui/Text.h"
#include "game/localisation/LanguageManager.h"
#include "game/shell/Aplikacija.h"
#include "game/state/GlobalVariables.h"
#include "game/story/StoryBook.h"
#include "tests/support/GameWorld.h"

namespace game {
namespace {

using testing_support::GameWorld;

// The closing slash matters to the prefix checks: without it, a longer host name that begins with
// the same text would pass.
constexpr const char* kOurDomain = "https://amourette-games.example/";

// The bundled game from its loading screen; the web addresses it opens are kept.
struct HubButtons : ::testing::Test, GameWorld {
  std::vector<std::string> opened;

  void SetUp() override {
    // Set before Start, so no address opened during loading is missed. Returning true reports the
    // page as opened.
    world.GetPlatform().SetUrlOpener([this](std::string_view url) {
      opened.emplace_back(url);
      return true;
    });
    binding.Store().SetInt("isAppStarted", 1);  // a returning player: no first-start screens
    ASSERT_TRUE(Start("Loading"));
    ASSERT_TRUE(driver.RunUntil([&] { return ActiveScene() == "MainMenu"; }, 2));
    Seconds(0.5);
  }
  // Reads the animator's flag, which changes with the tap itself, while the panel may still be
  // moving. Wait before testing what the panel lets through.
  bool IsOpen(const char* panel) {
    return Object(panel)->GetComponent<engine::Animator>()->GetBool("IsOpen");
  }
  // Taps the button and returns the one address it opened.
  std::string AddressOf(const std::string& button) {
    // Emptied first, so the count is of this tap alone. The checks are EXPECTs because ASSERT
    // cannot be used in a function that returns a value. If nothing opened, the result is an empty
    // string, as back() on an empty vector is undefined.
    opened.clear();
    EXPECT_TRUE(Tap(button)) << button;
    EXPECT_EQ(opened.size(), 1u) << button;
    return opened.empty() ? "" : opened.back();
  }
  std::string LastEvent() {
    // Kept in a local so that rbegin and rend belong to the same vector. The search runs from the
    // newest call, because other calls may follow the event, as the video request does in the end
    // menu. With no event sent, the result is empty.
    const std::vector<std::string> calls = NativeCalls();
    for (auto call = calls.rbegin(); call != calls.rend(); ++call)
      if (call->starts_with("flurryAnalytics(")) return *call;
    return "";
  }
};

TEST_F(HubButtons, TheLikeUsPanelOpensAndClosesAndEachOfItsButtonsOpensAPageOfOurOwn) {
  ASSERT_TRUE(Tap("Canvas/MainMenu/ButtonLikeUs"));
  EXPECT_TRUE(IsOpen("Canvas/LikeUs"));
  EXPECT_EQ(LastEvent(), "flurryAnalytics(\"MainMenu_LikeUs\")");
  Seconds(0.5);
  EXPECT_FALSE(Tap("Canvas/MainMenu/ButtonPlay")) << "the open panel keeps touches off the menu";

  const std::string card = "Canvas/LikeUs/Card/";
  // Compared with the hub's own field and not with our domain, unlike the pages below.
  EXPECT_EQ(AddressOf(card + "Rate"), Aplikacija::Instance(world)->rateUrlGooglePlay);
  std::set<std::string> pages;
  for (const char* page :
       {"Facebook", "VKontakte", "Twitter", "Instagram", "YoutubeChannel", "Web"}) {
    std::string address = AddressOf(card + "Pages/" + page);
    EXPECT_TRUE(address.starts_with(kOurDomain)) << page << ": " << address;
    pages.insert(address);
  }
  pages.insert(AddressOf(card + "PrivacyPolicy"));
  // Six pages and the privacy policy make 7. A set drops duplicates, so two buttons sharing an
  // address would bring the size down to 6.
  EXPECT_EQ(pages.size(), 7u) << "each button opens a page of its own";
  const std::string recommended = AddressOf(card + "Recommend");
  EXPECT_TRUE(recommended.starts_with(kOurDomain)) << recommended;
  EXPECT_EQ(LastEvent(), "flurryAnalytics(\"Promotion_ShortLink\")") << "sent before it opens";

  ASSERT_TRUE(Tap(card + "Close"));
  EXPECT_FALSE(IsOpen("Canvas/LikeUs"));
  EXPECT_FALSE(Aplikacija::Instance(world)->isShowLikeUs);
  // Lets the closed panel move away; only then must it refuse touches and the menu beneath take
  // them again.
  Seconds(0.5);
  EXPECT_FALSE(Tap("Canvas/LikeUs/Card/Rate")) << "a closed panel takes no touch";
  EXPECT_TRUE(Tap("Canvas/MainMenu/ButtonPlay"));
}

TEST_F(HubButtons, TheOtherStoriesShowTheirTitlesInThePlayersLanguageAndOpenTheirPages) {
  ASSERT_TRUE(Tap("Canvas/MainMenu/ButtonMoreStories"));
  Seconds(0.5);
  EXPECT_TRUE(IsOpen("Canvas/MoreStories"));
  const std::string card = "Canvas/MoreStories/Card/";
  EXPECT_EQ(Object(card + "Royal/Label")->GetComponent<engine::Text>()->GetText(),
            LanguageManager::promotionRoyal());
  std::set<std::string> pages;
  for (const char* title : {"Lighthouse", "SummerCamp", "Royal", "Hotel", "MoreGames"}) {
    std::string address = AddressOf(card + title);
    EXPECT_TRUE(address.starts_with(kOurDomain)) << title << ": " << address;
    pages.insert(address);
  }
  EXPECT_EQ(pages.size(), 5u);
  // AddressOf empties the list on each call, so what is left is the address of the loop's last
  // button, MoreGames.
  EXPECT_EQ(opened.back(), Aplikacija::Instance(world)->moreGamesUrlGooglePlay);

  // A copy, taken before the language changes, to compare the label with afterwards. The first
  // check shows that the label changed, the second that it changed to the current language's text.
  // The panel stays open meanwhile, so the label must update in place.
  const std::string english = LanguageManager::promotionRoyal();
  LanguageManager::Instance(world)->SetChangeLanguageSceneMenu("_fr");
  EXPECT_NE(Object(card + "Royal/Label")->GetComponent<engine::Text>()->GetText(), english);
  EXPECT_EQ(Object(card + "Royal/Label")->GetComponent<engine::Text>()->GetText(),
            LanguageManager::promotionRoyal());
  ASSERT_TRUE(Tap(card + "Close"));
  EXPECT_FALSE(IsOpen("Canvas/MoreStories"));
}

TEST_F(HubButtons, TheEndMenuSendsItsEventsWithTheChapterAndAsksForAVideo) {
  GlobalVariables::SetChapterStory(2);
  ASSERT_TRUE(Start("EndMenu"));
  Seconds(1.5);
  // Read back from the story once the scene is running, so the expected event follows the chapter
  // the game really uses. In chapter 2 it would be "EndMenu_Video2".
  const int chapter = GlobalVariables::storyBook()->GetCurrentNumOfChapter();
  ASSERT_TRUE(Tap("Canvas/MainMenu/WatchVideo"));
  EXPECT_EQ(LastEvent(), "flurryAnalytics(\"EndMenu_Video" + std::to_string(chapter) + "\")");
  // The request is the very last call, so the event checked above went out before it.
  EXPECT_EQ(NativeCalls().back(), "startAction(\"Video\")");
  ASSERT_TRUE(Tap("Canvas/MainMenu/Finish"));
  EXPECT_EQ(LastEvent(), "flurryAnalytics(\"EndMenu_Home" + std::to_string(chapter) + "\")");
  ASSERT_TRUE(driver.RunUntil([&] { return ActiveScene() == "MainMenu"; }, 3));
  EXPECT_EQ(ErrorsText(), "");
}

}  // namespace
}  // namespace game
