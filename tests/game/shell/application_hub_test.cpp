/*
 * Runs the hub component in a small fixture world and watches what it does when the game is
 * paused, when the main menu opens and when its operations are called by name. A probe component
 * takes the pop-up manager's place, so the requests end up in a list the tests can read. The other
 * evidence is the log, the settings store and the recorded native calls. Settings and story state
 * go in before Start wherever the scene is to act on them as it opens.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "game/shell/Aplikacija.h"
#include "game/state/GlobalVariables.h"
#include "game/story/StoryBook.h"
#include "tests/support/GameWorld.h"

namespace game {
namespace {

using engine::LogLevel;
using testing_support::Fixture;
using testing_support::GameWorld;

// Stands in for the pop-up manager and records what it is asked to show.
struct PopUpProbe : engine::Component {
  // Static, so a test can read it without finding the component, and so entries last across a
  // second Start. It is shared by the tests of this program, which is why the fixture clears it.
  static inline std::vector<std::string> shown;
  void ShowUpdate() { shown.push_back("update"); }
  void ShowPromotion(const std::string& name) { shown.push_back("promotion " + name); }
};

struct ApplicationHub : ::testing::Test, GameWorld {
  ApplicationHub() : GameWorld({Fixture("shell/hub")}) {
    PopUpProbe::shown.clear();
    // The class name and the two operation names are what ties the probe to the hub's requests, so
    // they must match the names used there. Registration comes before any Start.
    world.Registry().Register<PopUpProbe>("PopUpManager", [](engine::ClassBuilder<PopUpProbe>& c) {
      c.Op("ShowUpdate", &PopUpProbe::ShowUpdate);
      c.Op("ShowPromotion", &PopUpProbe::ShowPromotion);
    });
  }
  engine::SettingsStore& Store() { return binding.Store(); }
  Aplikacija& Hub() { return *Aplikacija::Instance(world); }
};

TEST_F(ApplicationHub,
       GoingToTheBackgroundInAStorySceneSavesTheReadingPositionAndComingBackDoesNot) {
  GlobalVariables::SetStoryBook();
  GlobalVariables::SetChapterStory(1);
  GlobalVariables::isFirstSceneLoaded() = true;  // as if the main menu had been passed through
  ASSERT_TRUE(Start("scene_6"));
  Seconds(3);
  ASSERT_TRUE(Tap("Canvas/Panel/Talk/TexBoxPlace/ButtonNext"));
  Seconds(3);
  StoryBook& book = *GlobalVariables::storyBook();
  ASSERT_EQ(book.GetCurrentNumOfLine(), 1);
  // Emptied so that the exact comparison below sees only what the pause itself writes.
  log.Clear();

  world.SetApplicationPaused(true);
  EXPECT_EQ(log.Texts(LogLevel::Info),
            (std::vector<std::string>{"Out of game", "...Save progress..", "- 1- 0 - 0 - 1"}));
  // The position must be written out, not only set in memory.
  EXPECT_FALSE(Store().HasUnsavedChanges());
  EXPECT_EQ(Store().GetInt("currentChapter"), 1);
  EXPECT_EQ(Store().GetInt("currentLine"), 1);

  Seconds(4);
  ASSERT_TRUE(Tap("Canvas/Panel/Talk/TexBoxPlace/ButtonNext"));
  log.Clear();
  world.SetApplicationPaused(false);
  EXPECT_EQ(log.Texts(LogLevel::Info), std::vector<std::string>{"Back to game"});
  EXPECT_EQ(Store().GetInt("currentLine"), 1) << "coming back saves nothing";
}

TEST_F(ApplicationHub, EnteringTheMainMenuRestoresTheStoryAndShowsEachRequestedPopUpOnce) {
  Store().SetInt("startPart2", 1);
  Store().SetInt("currentChapter", 3);
  Store().SetInt("currentScene", 2);
  Store().SetInt("ShowPopUpUpdate", 1);
  Store().SetString("ShowPopUpPromotion", "Royal");
  ASSERT_TRUE(Start("MainMenu"));
  Frames(1);
  ASSERT_NE(GlobalVariables::storyBook(), nullptr);
  EXPECT_EQ(GlobalVariables::storyBook()->GetCurrentNumOfChapter(), 3);
  EXPECT_EQ(GlobalVariables::storyBook()->GetCurrentNumOfScene(), 2);
  // The order counts too: the update comes before the promotion.
  EXPECT_EQ(PopUpProbe::shown, (std::vector<std::string>{"update", "promotion Royal"}));
  // Both requests are deleted and the deletion is stored, so a later start finds nothing to show.
  EXPECT_FALSE(Store().HasKey("ShowPopUpUpdate"));
  EXPECT_FALSE(Store().HasKey("ShowPopUpPromotion"));
  EXPECT_FALSE(Store().HasUnsavedChanges());

  // The probe's list is not cleared between the two starts, so a size still at 2 means the second
  // one added nothing.
  ASSERT_TRUE(Start("MainMenu"));
  Frames(1);
  EXPECT_EQ(PopUpProbe::shown.size(), 2u) << "a request is honoured once";
}

TEST_F(ApplicationHub, LikeUsOpensAndClosesAndEndMenuEventsCarryTheChapter) {
  ASSERT_TRUE(Start("MainMenu"));
  Frames(1);
  engine::GameObject* panel = Object("Canvas/LikeUs");
  engine::Animator& likeUs = *panel->GetComponent<engine::Animator>();
  // One operation both opens and closes: the first call sets the animator's flag and isShowLikeUs,
  // the second resets both. The two must change together.
  ASSERT_TRUE(Hub().CallOperation("ShowHideLikeUs", engine::Arg(panel->GetRef())));
  EXPECT_TRUE(likeUs.GetBool("IsOpen"));
  EXPECT_TRUE(Hub().isShowLikeUs);
  ASSERT_TRUE(Hub().CallOperation("ShowHideLikeUs", engine::Arg(panel->GetRef())));
  EXPECT_FALSE(likeUs.GetBool("IsOpen"));
  EXPECT_FALSE(Hub().isShowLikeUs);

  // The chapter number is added straight to the event name, so "EndMenuHome" in chapter 4 is sent
  // as "EndMenuHome4".
  GlobalVariables::SetChapterStory(4);
  ASSERT_TRUE(
      Hub().CallOperation("FlurryEventFromEndMenu", engine::Arg(std::string("EndMenuHome"))));
  EXPECT_EQ(NativeCalls().back(), "flurryAnalytics(\"EndMenuHome4\")");
}

}  // namespace
}  // namespace game
