// The main menu's pop-up: the requests that arrive from outside, each shown once and only
// taken when the pop-up took it, the messages and their buttons, and a promotion prepared
// without being opened.
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "game/localisation/LanguageManager.h"
#include "tests/game/shell/ShellWorld.h"
#include "tests/support/TempFolder.h"

namespace game {
namespace {

using engine::LogLevel;

const char* const kMessageButtons[] = {
    "Panel/Update/ButtonChapters", "Panel/Update/ButtonClose",   "Panel/Previous/ButtonChapters",
    "Panel/Previous/ButtonClose",  "PanelPromotion/ButtonGames", "PanelPromotion/ButtonClose"};

struct PopUps : ::testing::Test, testing::ShellWorld {
  engine::SettingsStore& Store() { return binding.Store(); }
  void PressEntry(const std::string& chapter) {
    Entry(chapter)->GetComponent<engine::Button>()->Press();
    Frames(1);
  }
  // The pop-up's parts that show, of its two panels and six buttons.
  std::vector<std::string> ShownParts() {
    std::vector<std::string> shown;
    for (const char* part : {"Panel", "PanelPromotion"})
      if (Object(std::string("Canvas/PopUp/") + part)->ActiveSelf()) shown.push_back(part);
    for (const char* button : kMessageButtons)
      if (Object(std::string("Canvas/PopUp/") + button)->ActiveSelf()) shown.push_back(button);
    return shown;
  }
};

TEST_F(PopUps, ANewChapterRequestIsShownOnceAndItsButtonsCloseOrGoToTheChapters) {
  Store().SetInt("ShowPopUpUpdate", 1);
  EnterMainMenu();
  EXPECT_TRUE(Open("Canvas/PopUp"));
  EXPECT_EQ(ShownParts(), (std::vector<std::string>{"Panel", "Panel/Update/ButtonChapters",
                                                    "Panel/Update/ButtonClose"}));
  EXPECT_EQ(Text("Canvas/PopUp/Panel/Text"), "New chapter available");
  EXPECT_FALSE(Store().HasKey("ShowPopUpUpdate"));
  EXPECT_FALSE(Store().HasUnsavedChanges());

  // Its action closes it and goes where the play button goes.
  ASSERT_TRUE(Tap("Canvas/PopUp/Panel/Update/ButtonChapters"));
  Seconds(0.5);
  EXPECT_FALSE(Shown("Canvas/PopUp"));
  EXPECT_EQ(CurrentMenu(), "Chapters");
  EXPECT_EQ(BackKeyState(), "chapters");
  EXPECT_FALSE(Entries().empty());

  ASSERT_TRUE(Start("MainMenu"));
  Seconds(0.5);
  EXPECT_FALSE(Shown("Canvas/PopUp")) << "a request is honoured once";
}

TEST_F(PopUps, BothRequestsInOneFrameLeaveThePromotionPreparedInAPopUpThatClosedAgain) {
  Store().SetInt("ShowPopUpUpdate", 1);
  Store().SetString("ShowPopUpPromotion", "MoreStories");
  EnterMainMenu();
  EXPECT_TRUE(log.Contains(LogLevel::Info, "ShowPromotionStart : MoreStories"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "ShowPromotionEnd"));
  // The second opening found the pop-up open and closed it.
  EXPECT_FALSE(Open("Canvas/PopUp"));
  EXPECT_EQ(ShownParts(), (std::vector<std::string>{"PanelPromotion", "PanelPromotion/ButtonGames",
                                                    "PanelPromotion/ButtonClose"}));
  EXPECT_EQ(Text("Canvas/PopUp/PanelPromotion/Text"), "Discover more love stories!");
  EXPECT_FALSE(Store().HasKey("ShowPopUpUpdate"));
  EXPECT_FALSE(Store().HasKey("ShowPopUpPromotion"));
  // The pop-up that never opened is out of the way: the title screen takes taps and the back
  // key.
  ASSERT_TRUE(Tap("Canvas/MainMenu/ButtonOptions"));
  Seconds(0.5);
  EXPECT_EQ(CurrentMenu(), "Options");
  Back();
  Back();
  EXPECT_FALSE(log.Contains(LogLevel::Info, "Radimo escape za popUp!!!"));
  EXPECT_EQ(Sent("startAction(\"Exit\")"), 1);

  ASSERT_TRUE(Start("MainMenu"));
  Seconds(0.5);
  EXPECT_FALSE(Shown("Canvas/PopUp")) << "each request is honoured once";
}

TEST_F(PopUps, OnlyTheDefaultPromotionOpensAnotherTitleIsOnlyMadeReady) {
  struct Case {
    const char* key;
    bool opens;
  };
  for (const Case c : {Case{"MoreStories", true}, Case{"Royal", false}}) {
    Store().SetString("ShowPopUpPromotion", c.key);
    EnterMainMenu();
    EXPECT_EQ(Open("Canvas/PopUp"), c.opens) << c.key;
    EXPECT_TRUE(log.Contains(LogLevel::Info, std::string("ShowPromotionStart : ") + c.key));
    EXPECT_TRUE(Object("Canvas/PopUp/PanelPromotion")->ActiveSelf()) << c.key;
    EXPECT_FALSE(Store().HasKey("ShowPopUpPromotion")) << c.key;
  }
  // The opened promotion's action sends its event and opens the maker's page.
  Store().SetString("ShowPopUpPromotion", "MoreStories");
  ASSERT_TRUE(Start("MainMenu"));
  Seconds(0.5);
  ASSERT_TRUE(Tap("Canvas/PopUp/PanelPromotion/ButtonGames"));
  Seconds(0.5);
  EXPECT_EQ(Sent("flurryAnalytics(\"Promotion_ShortLink\")"), 1);
  EXPECT_EQ(openedAddresses.back(), "https://amourette-games.example/go/lanterns-over-alder-bay");
  EXPECT_FALSE(Shown("Canvas/PopUp"));
}

TEST_F(PopUps, AClosedChapterAsksForTheEarlierOnesWhoseActionShowsTheChapters) {
  EnterMainMenu();
  ShowChapters();
  PressEntry("2");
  Seconds(0.5);
  EXPECT_TRUE(Open("Canvas/PopUp"));
  EXPECT_EQ(ShownParts(), (std::vector<std::string>{"Panel", "Panel/Previous/ButtonChapters",
                                                    "Panel/Previous/ButtonClose"}));
  EXPECT_EQ(Text("Canvas/PopUp/Panel/Text"), "Complete all previous\nchapters!");
  ASSERT_TRUE(Tap("Canvas/PopUp/Panel/Previous/ButtonChapters"));
  Seconds(0.5);
  EXPECT_FALSE(Shown("Canvas/PopUp"));
  EXPECT_EQ(CurrentMenu(), "Chapters");

  // In French the message is French, broken where it is too long for the panel.
  LanguageManager::Instance(world)->SetChangeLanguageSceneMenu("_fr");
  PressEntry("2");
  EXPECT_EQ(Text("Canvas/PopUp/Panel/Text"),
            "Termine d'abord tous les\nchapitres précédents\u00a0!");
}

// A main menu with the hub and nothing to show a pop-up with.
constexpr const char* kMenuWithoutPopUp = R"(<scene>
  <object name="Aplikacija"><component class="Aplikacija"/></object>
  <object name="Canvas"><component class="Canvas"/><component class="MenuManager"/></object>
</scene>
)";

TEST(PopUpRequests, AreKeptWhenNothingInTheMainMenuCanShowThem) {
  testing_support::TempFolder folder;
  folder.Write("Scenes/MainMenu.scene", kMenuWithoutPopUp);
  testing_support::GameWorld withoutPopUp({folder.Path()});
  engine::SettingsStore& store = withoutPopUp.binding.Store();
  store.SetInt("ShowPopUpUpdate", 1);
  store.SetString("ShowPopUpPromotion", "MoreStories");
  ASSERT_TRUE(withoutPopUp.Start("MainMenu"));
  withoutPopUp.Frames(1);
  EXPECT_TRUE(store.HasKey("ShowPopUpUpdate"));
  EXPECT_EQ(store.GetString("ShowPopUpPromotion"), "MoreStories");
  EXPECT_TRUE(withoutPopUp.log.Contains(
      LogLevel::Warning,
      "Aplikacija: no pop-up manager on Canvas/PopUp to show the request ShowPopUpUpdate; it is "
      "kept for the next time"));
  EXPECT_TRUE(withoutPopUp.log.Contains(
      LogLevel::Warning,
      "Aplikacija: no pop-up manager on Canvas/PopUp to show the request ShowPopUpPromotion; it "
      "is kept for the next time"));
}

}  // namespace
}  // namespace game
